/*
 * Turns the words after "words" into an amount, optional unit and sub-unit words and a decimal
 * count, then prints the amount in words. Every error goes through refuse, which writes a prefixed
 * French message, adds the usage line when asked, and returns the exit code 1.
 */
#include "words_command.h"

#include "money/amount_words.h"

namespace {

const char* const usage = "usage : talvo-admin words MONTANT [--unit MOT --sub MOT --decimals N]\n";

int refuse(QTextStream& err, const QString& message, bool withUsage = false)
{
    err << "talvo-admin words : " << message << "\n";
    if (withUsage)
        err << usage;
    return 1;
}

} // namespace

int runWordsCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString amountText;
    QString unit = words::defaultUnit;
    QString sub;
    int decimals = 3;
    // Each option takes the next word as its value. The first other word is the amount, and any
    // later one is refused.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        // Checked before the ++i reads below, so args.at never goes past the end.
        if ((a == "--unit" || a == "--sub" || a == "--decimals") && !hasValue)
            return refuse(err, QStringLiteral("l'option %1 attend une valeur").arg(a), true);
        if (a == "--unit") {
            unit = args.at(++i);
        } else if (a == "--sub") {
            sub = args.at(++i);
        } else if (a == "--decimals") {
            bool ok = false;
            decimals = args.at(++i).toInt(&ok);
            if (!ok)
                return refuse(err, QStringLiteral("--decimals attend un nombre entier"), true);
        } else if (amountText.isNull()) {
            amountText = a;
        } else {
            return refuse(err, QStringLiteral("argument inattendu : %1").arg(a), true);
        }
    }
    if (amountText.isNull())
        return refuse(err, QStringLiteral("le montant manque"), true);
    const auto amount = money::Millimes::parse(amountText);
    if (!amount)
        return refuse(err, QStringLiteral("« %1 » n'est pas un montant").arg(amountText));
    // Amounts outside the range that can be written in words are refused before conversion.
    if (!words::inWordsRange(*amount))
        return refuse(err, QStringLiteral("le montant %1 est hors des limites : de 0 à %2")
                               .arg(amountText, words::largestInWords.format()));
    out << words::ConvTTCLettre(*amount, unit, sub, decimals) << "\n";
    out.flush();
    return 0;
}
