/*
 * Duplicates a dataset's current bill by reading the listed columns first, then appending a row,
 * setting them on it and posting it.
 */
#include "bill_rules.h"

#include "columns.h"
#include "db/dataset.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace bills {

namespace e = col::effets;

void duplicateBill(db::Dataset& bills)
{
    if (!bills.isOpen() || bills.isEmpty())
        return;
    const QLatin1String copied[] = {e::NUMEROEFFET, e::LIEU,     e::ALORDREDE, e::NOMCEDANT,    e::CODERESERVE,
                                    e::PROTESTABLE, e::RIB,      e::BANQUE,    e::NOMADRESSETIRE, e::MONTANT,
                                    e::DATECREATION, e::ECHEANCE};
    // The values are read before append, because append makes the new, empty row current.
    std::vector<std::pair<QString, QVariant>> values;
    for (QLatin1String column : copied)
        values.emplace_back(column, bills.value(column));
    bills.append();
    try {
        for (const auto& [column, value] : values)
            bills.setValue(column, value);
        bills.post();
    } catch (...) {
        bills.cancel();
        throw;
    }
}

} // namespace bills
