#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace bills {

// One row of EFFETS as the printed form needs it.
struct Bill {
    int numero = 0;
    QString numeroEffet;
    double montant = 0;
    QString lieu;
    QDate creation;
    QDate echeance;
    QString alordre;
    QString cedant;
    QString codeReserve;
    QVariant protestable; // "O", "N" or null (never marked)
    QString rib;
    QString tire;    // NOMADRESSETIRE, rich or plain text
    QString banque;  // rich or plain text
};

// The bill numbered so; a refusal naming it when there is none.
Bill readBill(db::Connection& connection, int numero);

// The cross in one of the two boxes of the form: right one for "O", left one for "N", none when
// the bill was never marked.
QString protestMark(const QVariant& protestable);

// The amount as both amount boxes print it: 1234.5 -> "1,234.500".
QString billAmountText(double amount);

// The amount in words. A bill carries no currency: always dinars and millimes, whatever unit
// words the last printed document left behind.
QString billWords(double amount);

// The pre-printed form: 175 x 115 mm, every field at its place in one band.
reports::Report billReport();
reports::PageModel billPages(const Bill& bill);
reports::PageModel billPages(db::Connection& connection, int numero);

// talvo-admin bill DATABASE NUMBER --out FILE
void registerBillCommand();

} // namespace bills
