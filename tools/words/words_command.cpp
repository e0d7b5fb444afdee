#include "words_command.h"

#include "amount_words.h"

#include <cmath>

namespace {

const char* const usage =
    "Usage : talvo-admin words MONTANT [--unit MOT --sub MOT --decimals N]\n";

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
            err << "talvo-admin words : " << a << " demande une valeur.\n" << usage;
            return 2;
        }
        if (a == "--unit") {
            unit = args.at(++i);
        } else if (a == "--sub") {
            sub = args.at(++i);
        } else if (a == "--decimals") {
            bool ok = false;
            decimals = args.at(++i).toInt(&ok);
            if (!ok || decimals < 0 || decimals > 3) {
                err << "talvo-admin words : --decimals attend un nombre entier de 0 à 3.\n" << usage;
                return 2;
            }
        } else if (amountText.isNull()) {
            amountText = a;
        } else {
            err << "talvo-admin words : argument inattendu « " << a << " ».\n" << usage;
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
    // "nan" and "inf" read as numbers but are no amount; past the words' range the text would be empty.
    if (!ok || !std::isfinite(amount)) {
        err << "talvo-admin words : « " << amountText << " » n'est pas un montant.\n";
        return 1;
    }
    if (amount < 0 || amount >= 1e9) {
        err << "talvo-admin words : " << amountText << " est hors des montants écrits en lettres (0 à 999 999 999,999).\n";
        return 1;
    }
    out << words::ConvTTCLettre(amount, unit, sub, decimals) << "\n";
    out.flush();
    return 0;
}
