#pragma once

#include <QStringList>
#include <QTextStream>

// talvo-admin teif BASE NUMERO [--credit-note] --out FICHIER.xml [--password MOT]
// args are the words after "teif". Writes the client invoice (or the credit note) of that number as
// an electronic invoice; 0 on success, 1 on any error (said in French), and then no file at all.
int runTeifCommand(const QStringList& args, QTextStream& out, QTextStream& err);
