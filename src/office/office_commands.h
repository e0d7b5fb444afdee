#pragma once

#include <QStringList>

class QTextStream;

// talvo-admin wipe BASE --movements|--all: asks nothing (the screen asks).
int runWipeCommand(const QStringList& args, QTextStream& out, QTextStream& err);
QString officeUsage();
