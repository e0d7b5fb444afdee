/*
 * Provides the fixed choice lists of a withholding entry, each built once as a static, and the
 * rules that fill an entry. applySupplier copies a picked supplier into the entry, and the two
 * recompute functions derive the withheld and before-tax amounts from the gross. The operation
 * choices reuse tejOperations in its order, with each label prefixed by its code.
 */
#include "withholding_rules.h"

#include "columns.h"
#include "db/dataset.h"
#include "db/field.h"
#include "money/millimes.h"
#include "picked_row.h"
#include "tej_codes.h"

namespace withholding {

namespace f = col::fournis;
namespace r = col::retenuealasource;

const QList<Choice>& identifierKinds()
{
    static const QList<Choice> list = {
        {QStringLiteral("1"), QStringLiteral("1: Matricule Fiscal")},
        {QStringLiteral("2"), QStringLiteral("2: N° CIN")},
        {QStringLiteral("3"), QStringLiteral("3: N° C.Séjour")},
        {QStringLiteral("4"), QStringLiteral("4: Ident des Person. Non Domic. Ni Etablies En Tunisie")},
    };
    return list;
}

const QList<Choice>& personKinds()
{
    static const QList<Choice> list = {
        {QStringLiteral("1"), QStringLiteral("1: Personne Physique")},
        {QStringLiteral("2"), QStringLiteral("2: Personne Morale")},
    };
    return list;
}

const QList<Choice>& amountKinds()
{
    static const QList<Choice> list = {
        {QStringLiteral("0"), QStringLiteral("0: Montant Brut Nul")},
        {QStringLiteral("1"), QStringLiteral("1: Honoraire")},
        {QStringLiteral("2"), QStringLiteral("2: Commission")},
        {QStringLiteral("3"), QStringLiteral("3: Courtage")},
        {QStringLiteral("4"), QStringLiteral("4: Loyers")},
        {QStringLiteral("5"), QStringLiteral("5: Rémunérations au titre des activités non commerciales")},
        {QStringLiteral("6"), QStringLiteral("6: Autres revenus")},
    };
    return list;
}

const QList<Choice>& operationChoices()
{
    static const QList<Choice> list = [] {
        QList<Choice> l;
        for (const TejOperation& o : tejOperations())
            l.append({o.code, o.code + QStringLiteral(" : ") + o.label});
        return l;
    }();
    return list;
}

// Marks the entry as a supplier's, with '2', the value tejEntries joins on. It then copies the
// supplier's fields, each trimmed and cut to the column's size when the column has one. It returns
// one line per value cut, or an empty string when nothing was cut.
QString applySupplier(db::Dataset& entry, const PickedRow& supplier)
{
    QStringList cut;
    const auto copy = [&](QLatin1String column, const QString& from, const QString& what) {
        QString text = supplier.value(from).toString().trimmed();
        const int size = entry.field(column).size();
        if (size > 0 && db::Field::characterCount(text) > size) {
            QString kept;
            // Adds one character at a time and stops before the first that would take the count
            // over the size, so the kept text is the longest prefix that fits.
            for (const QChar c : text) {
                if (db::Field::characterCount(kept + c) > size)
                    break;
                kept += c;
            }
            cut << QStringLiteral("%1 « %2 » dépasse %3 caractères : « %4 » est gardé.")
                       .arg(what, text)
                       .arg(size)
                       .arg(kept);
            text = kept;
        }
        entry.setValue(column, text);
    };
    entry.setValue(r::CLIENTFRS, QStringLiteral("2"));
    entry.setValue(r::CODE, supplier.code.toInt());
    copy(r::IDENTIFIANT, f::MFISCAL, QStringLiteral("Le matricule fiscal"));
    copy(r::NOMBENEFICIARE, f::IDENTITE, QStringLiteral("Le nom"));
    copy(r::ADRESSE, f::ADRESSE, QStringLiteral("L'adresse"));
    // The contact the declaration asks for: kept when the supplier has none.
    if (!supplier.value(f::EMAIL).toString().trimmed().isEmpty())
        copy(r::EMAIL, f::EMAIL, QStringLiteral("L'e-mail"));
    if (!supplier.value(f::TELEPHONE).toString().trimmed().isEmpty())
        copy(r::TELEPHONE, f::TELEPHONE, QStringLiteral("Le téléphone"));
    return cut.join(u'\n');
}

void recomputeWithheld(db::Dataset& entry)
{
    const db::Field& gross = entry.field(r::MONTANTBRUT);
    const db::Field& rate = entry.field(r::TAUX);
    if (gross.isNull() || rate.isNull())
        return;
    // For example, gross 1000 at rate 1.5 gives 15. Nothing is written when either value is null,
    // and the previous withheld amount then stays.
    entry.setValue(r::MONTANTRETENUE, gross.asDouble() * rate.asDouble() / 100);
}

void recomputeBeforeTax(db::Dataset& entry)
{
    const db::Field& gross = entry.field(r::MONTANTBRUT);
    const db::Field& vat = entry.field(r::TAUXTVA);
    // Needs both values and a VAT rate above -100, which keeps the divisor positive; the negated
    // comparison also skips a NaN rate.
    if (gross.isNull() || vat.isNull() || !(vat.asDouble() > -100))
        return;
    // For example, gross 1190 at 19 gives 1190 / 1.19 = 1000, passed through Millimes::fromAmount
    // before it is stored.
    entry.setValue(r::MONTANTHT, money::Millimes::fromAmount(gross.asDouble() / (1 + vat.asDouble() / 100)).toDouble());
}

} // namespace withholding
