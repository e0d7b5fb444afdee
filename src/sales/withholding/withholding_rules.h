#pragma once

#include <QList>
#include <QString>
#include <utility>

struct PickedRow;
namespace db {
class Dataset;
}

namespace withholding {

// An entry of the edit screen's lists: the code stored, the text shown ("1: Matricule Fiscal").
using Choice = std::pair<QString, QString>;
const QList<Choice>& identifierKinds();  // TYPEIDENTIFIANT
const QList<Choice>& personKinds();      // PHYSIQUEMORALE
const QList<Choice>& amountKinds();      // TYPEMONTANTS
const QList<Choice>& operationChoices(); // CODEOPERATION, the declaration's codes

// The supplier chosen as the third party becomes the beneficiary: CLIENTFRS "2", CODE, IDENTIFIANT
// (its tax number), NOMBENEFICIARE, ADRESSE, and its e-mail and telephone when it has them. A text
// longer than its column is cut to it; the returned message tells the user so (empty otherwise).
QString applySupplier(db::Dataset& entry, const PickedRow& supplier);

// MONTANTRETENUE := MONTANTBRUT × TAUX / 100, not rounded; left as it is while either is empty.
void recomputeWithheld(db::Dataset& entry);

// MONTANTHT := MONTANTBRUT / (1 + TAUXTVA / 100), to the millime: the gross amount paid includes
// the VAT. Left as it is while either is empty or the rate is -100 % or less; the user may still
// type another amount.
void recomputeBeforeTax(db::Dataset& entry);

} // namespace withholding
