#pragma once

#include <QStringList>

class QTextStream;

// talvo-admin wipe BASE --movements|--all: asks nothing (the screen asks).
int runWipeCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// talvo-admin import BASE clients|fournisseurs|branches|risques|quittances FICHIER: every row or
// none, the refused rows listed and exit status 1.
int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
QString officeUsage();
