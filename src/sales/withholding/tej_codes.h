#pragma once

#include <QList>
#include <QString>

namespace withholding {

// A kind of payment subject to withholding, as the declaration file codes it ("RS7_000001").
struct TejOperation {
    QString code;
    QString label;
};

const QList<TejOperation>& tejOperations(); // in the schema's order
bool isTejOperation(const QString& code);

// A country code the declaration accepts for a foreign beneficiary ("FR", "DE" ...).
bool isTejCountry(const QString& code);

} // namespace withholding
