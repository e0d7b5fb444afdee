/*
 * Runs the words command in process with a list of arguments and checks its exit status, its
 * output and its error text. An accepted amount prints one line of words ending in a newline, with
 * nothing on the error stream. A refused one gives status 1, no output, and a French message that
 * starts with the program's name.
 */
#include "program_run.h"
#include "words_command.h"

#include <gtest/gtest.h>

namespace {

ProgramRun run(const QStringList& args)
{
    // Hands the capture streams to runWordsCommand. The ProgramRun that comes back holds the
    // status and the text written to each stream.
    return runInProcess([&](QTextStream& out, QTextStream& err) { return runWordsCommand(args, out, err); });
}

} // namespace

TEST(WordsCommand, PrintsTheTextOnOneLine)
{
    // Both the dot and the comma act as the decimal separator, and blanks group thousands. The
    // options may come before or after the amount. "0,0004" is 0.4 thousandths, which rounds to
    // zéro.
    const struct {
        QStringList args;
        QString line;
    } cases[] = {
        {{"1234.567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1234,567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1 000 000"}, "Un Million    Dinar(s) zéro  Millime(s)"},
        {{"1234.56", "--unit", "M", "--sub", "C", "--decimals", "2"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
        {{"--unit", "M", "--sub", "C", "--decimals", "2", "1234.56"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
        {{"0,0004"}, "Zéro  Dinar(s) zéro  Millime(s)"},
        {{"999 999 999,999"},
         "Neuf Cent Quatre Vingt Dix Neuf Million Neuf Cent Quatre Vingt Dix Neuf Mille Neuf Cent Quatre Vingt "
         "Dix Neuf  Dinar(s) 999  Millime(s)"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, c.line + "\n") << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST(WordsCommand, RefusesBadArgumentsInFrenchWithStatusOne)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "le montant manque"},
        {{"abc"}, "« abc » n'est pas un montant"},
        {{"12", "--unit"}, "l'option --unit attend une valeur"},
        {{"12", "--decimals", "two"}, "--decimals attend un nombre entier"},
        {{"12", "13"}, "argument inattendu : 13"},
        // Outside what the words can say: never an empty line with success.
        {{"-5"}, "le montant -5 est hors des limites : de 0 à 999\u00a0999\u00a0999.999"},
        {{"\u22125"}, "hors des limites"},
        {{"1e9"}, "le montant 1e9 est hors des limites"},
        {{"999999999.9996"}, "hors des limites"},
        {{"-0.001"}, "hors des limites"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_TRUE(r.out.isEmpty()) << what;
        // Every refusal starts with the program's name and the command, whatever the cause.
        EXPECT_TRUE(r.err.startsWith("talvo-admin words : ")) << what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << what << ": " << r.err.toStdString();
    }
}
