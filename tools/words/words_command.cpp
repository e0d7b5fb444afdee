#include "words_command.h"

#include "amount_words.h"

namespace {

const char* const usage =
    "usage: talvo-admin words AMOUNT [--unit WORD --sub WORD --decimals N]\n";

} // namespace

int runWordsCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString amountText;
    QString unit = words::defaultUnit;
    QString sub;
    int decimals = 3;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if ((a == "--unit" || a == "--sub" || a == "--decimals") && !hasValue) {
            err << "talvo-admin words: " << a << " needs a value\n" << usage;
            return 2;
        }
        if (a == "--unit") {
            unit = args.at(++i);
        } else if (a == "--sub") {
            sub = args.at(++i);
        } else if (a == "--decimals") {
            bool ok = false;
            decimals = args.at(++i).toInt(&ok);
            if (!ok) {
                err << "talvo-admin words: --decimals wants a whole number\n" << usage;
                return 2;
            }
        } else if (amountText.isNull()) {
            amountText = a;
        } else {
            err << "talvo-admin words: unexpected argument " << a << "\n" << usage;
            return 2;
        }
    }
    if (amountText.isNull()) {
        err << usage;
        return 2;
    }
    // Accept "1234.5", "1234,5" and "1 234,5" as typed at a French keyboard.
    QString normalised = amountText;
    normalised.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
    bool ok = false;
    const double amount = normalised.toDouble(&ok);
    if (!ok) {
        err << "talvo-admin words: not an amount: " << amountText << "\n";
        return 2;
    }
    out << words::ConvTTCLettre(amount, unit, sub, decimals) << "\n";
    out.flush();
    return 0;
}
