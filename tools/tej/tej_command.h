#pragma once

#include <QStringList>
#include <QTextStream>

// talvo-admin tej BASE --year AAAA --month MM [--acte 0|1] --out DOSSIER [--password MOT]
// args are the words after "tej". Writes the month's declaration of withholding certificates into
// the folder, named as the platform wants it; 0 on success, 1 on any error (said in French), and
// then no file at all.
int runTejCommand(const QStringList& args, QTextStream& out, QTextStream& err);
