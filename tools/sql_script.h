#pragma once

#include <QString>
#include <QStringList>

// Splits a schema script into statements. Statements end with the terminator, ";" unless a
// "SET TERM x ;" changed it (as isql does, for triggers and procedures). Other SET statements
// (SET SQL DIALECT ...) are dropped; comments and quoted texts are kept whole.
QStringList splitSqlScript(const QString& script);
