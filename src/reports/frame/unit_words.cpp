/*
 * Looks up the unit words a document states its total in, from the row of its currency. It falls
 * back to the default UnitWords whenever the code or the row gives no usable main word.
 */
#include "unit_words.h"

#include "db/dataset.h"

namespace frame {

UnitWords unitWordsOf(db::Connection& connection, const QString& devise)
{
    const QString code = devise.trimmed();
    // A blank or whitespace-only code returns the default without any query.
    if (code.isEmpty())
        return {};
    db::Dataset currency(connection, QStringLiteral("IDEVISE"));
    currency.setSql(QStringLiteral("select principal, secondaire, nbdecimal from devise where devise = :devise"));
    currency.setParam(QStringLiteral("devise"), code);
    currency.open();
    if (currency.isEmpty())
        return {};
    UnitWords unit;
    const QString main = currency.field(QStringLiteral("PRINCIPAL")).asString().trimmed();
    // An empty or default main word returns the whole default, so that row's SECONDAIRE and
    // NBDECIMAL are dropped. For example, PRINCIPAL blank with NBDECIMAL 2 still yields 3
    // decimals.
    if (main.isEmpty() || main == words::defaultUnit)
        return {};
    unit.main = main;
    unit.secondary = currency.field(QStringLiteral("SECONDAIRE")).asString();
    unit.decimals = currency.field(QStringLiteral("NBDECIMAL")).asInteger();
    return unit;
}

QString amountInWords(double amount, const UnitWords& unit)
{
    return words::ConvTTCLettre(amount, unit.main, unit.secondary, unit.decimals);
}

} // namespace frame
