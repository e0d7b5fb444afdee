/*
 * Runs the amount-in-words command with string streams in place of the console and checks its exit
 * code and both outputs. run gathers the code, the standard output and the error output into one
 * Outcome. The first test covers accepted amounts and options. The second covers refusals and the
 * French messages that name them.
 */
#include "words_command.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int rc;
    QString out;
    QString err;
};

// Both streams are flushed before the strings are copied into the Outcome, since a QTextStream may
// still hold buffered text.
Outcome run(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = runWordsCommand(args, o, e);
    o.flush();
    e.flush();
    return {rc, out, err};
}

} // namespace

TEST(WordsCommand, PrintsTheTextOnOneLine)
{
    // A comma or a dot can separate the decimals, and spaces can group the thousands. The options
    // may come before or after the amount. The runs of spaces in the expected lines are part of
    // the output and must match exactly.
    const struct {
        QStringList args;
        QString line;
    } cases[] = {
        {{"1234.567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1234,567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1 000 000"}, "Un Million    Dinar(s) zéro  Millime(s)"},
        {{"1234.56", "--unit", "M", "--sub", "C", "--decimals", "2"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
        {{"--unit", "M", "--sub", "C", "--decimals", "2", "1234.56"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.rc, 0) << c.args.join(' ').toStdString();
        // Success means exactly one line ended by a newline, with nothing written to the error
        // stream.
        EXPECT_EQ(r.out, c.line + "\n") << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST(WordsCommand, RefusesBadArgumentsInFrench)
{
    // Wrong use of the command: 2; an amount that is none or that the words cannot name: 1.
    const struct {
        QStringList args;
        int rc;
        const char* said;
    } cases[] = {
        {{}, 2, "Usage"},
        {{"12", "--unit"}, 2, "demande une valeur"},
        {{"12", "--decimals", "two"}, 2, "nombre entier"},
        {{"12", "13"}, 2, "argument inattendu"},
        {{"abc"}, 1, "n'est pas un montant"},
        {{"nan"}, 1, "n'est pas un montant"},
        {{"inf"}, 1, "n'est pas un montant"},
        {{"-3"}, 1, "hors des montants"},
        {{"1000000000"}, 1, "hors des montants"},
    };
    // "-3" and "1000000000" are refused as out of range, while "1 000 000" is accepted in the test
    // above.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString();
        // A refused call prints nothing on standard output, whichever of the two codes it returns.
        EXPECT_TRUE(r.out.isEmpty());
        // The message is matched as a substring, so the words around it can change without
        // breaking the test.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
    }
}
