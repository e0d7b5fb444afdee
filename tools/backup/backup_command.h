#pragma once

#include <QStringList>
#include <QTextStream>

// talvo-admin backup BASE FICHIER [--replace] [--password MOT]
// talvo-admin restore FICHIER BASE [--replace] [--password MOT]
// args are the words after the command. The password is the one given, else ISC_PASSWORD from the
// environment, else the program's own. 0 on success, 1 on failure (said in French), 2 on bad usage.
int runBackupCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runRestoreCommand(const QStringList& args, QTextStream& out, QTextStream& err);
