#include "words_command.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int rc;
    QString out;
    QString err;
};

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
    const struct {
        QStringList args;
        QString line;
    } cases[] = {
        {{"1234.567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1234,567"}, "  Mille Deux Cent Trente Quatre  Dinar(s) 567  Millime(s)"},
        {{"1 000 000"}, "Un Million    Dinar(s) zéro  Millime(s)"},
        {{"1234.56", "--unit", "M", "--sub", "C", "--decimals", "2"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
        {{"--unit", "M", "--sub", "C", "--decimals", "2", "1234.56"}, "  Mille Deux Cent Trente Quatre  M  56  C "},
        {{"-3"}, ""},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.rc, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, c.line + "\n") << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST(WordsCommand, RefusesBadArguments)
{
    for (const QStringList& args : {QStringList{}, QStringList{"abc"}, QStringList{"12", "--unit"},
                                    QStringList{"12", "--decimals", "two"}, QStringList{"12", "13"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.rc, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}
