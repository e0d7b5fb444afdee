#pragma once

#include <QStringList>
#include <QTextStream>

// talvo-admin words AMOUNT [--unit WORD --sub WORD --decimals N]
// args are the words after "words". Prints the amount in words on one line; 0 on success.
int runWordsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
