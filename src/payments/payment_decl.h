#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace payments {

// One kind of document a payment's money can be allocated to: where its rows and its allocations
// live, how its unpaid balance is read, and how the two tabs of the edit screen show them.
struct AllocationTarget {
    QString typeImputation;    // the header's TYPEIMPUTATION that shows this target ("Factures")
    QString documentTable;     // CLIFACTURE
    QString numberColumn;      // NFACTURE
    QString partyColumn;       // CLIENT: the document's client or supplier
    QString unpaid;            // the unpaid balance as an expression of the table: "IMPAYE", "TOTAL - REGLE"
    QString allocationTable;   // CLIENTREGFACT
    QString allocationNumber;  // its column naming the document: NFACTURE, NENCOURS
    bool cancelledWithLines = true; // a line saved or deleted removes this target's allocations
    QString allocationsCaption; // the tab of the payment's allocations
    QString unpaidCaption;      // the tab of the party's unpaid documents
    QList<db::DatasetModel::Column> allocationColumns;
    QList<db::DatasetModel::Column> unpaidColumns;
};

// One instrument kind of the lines (NATURE): the columns shown besides the common ones, and the
// columns Enter visits, the last one validating the line.
struct InstrumentKind {
    QString nature;
    QStringList shown;
    QStringList enterPath;
};

// A kind of payment: client payments over CLIENTREG, supplier payments over FRSREG.
struct PaymentDecl {
    QString headerTable;        // CLIENTREG
    QString linesTable;         // CLIENTREGDETAIL
    QString headerDataset;      // the data module's shared datasets: iclientreg
    QString linesDataset;       // iclientregdetail
    QString partyTable;         // CLIENT
    QString partyColumn;        // CLIENT, in the header and in the party's table
    QString amountColumn;       // MOTANT
    QString situationProcedure; // SITUATIONCLIENT: VSOLDE, VENCOURS, VECHEANCE at a date
    bool subtractsOpeningBalance = true; // MTREGSOLDE comes off the amount to allocate
    // The allocation reset sets the amount to allocate to REPORT + TOTALREG + TOTALREMISE, less
    // what stays allocated; without it the amount is left as it is.
    bool resetsAmountToAllocate = true;
    // The party's situation and the amount carried over are taken when the party of a new payment
    // is chosen; without it, each time the party is chosen, an existing payment's included.
    bool situationOfNewOnly = true;

    QList<db::DatasetModel::Column> lineColumns; // grid order, with their titles
    QStringList alwaysShown;    // the columns every kind shows
    QStringList kindColumns;    // the columns whose visibility follows the line's kind
    QList<InstrumentKind> kinds; // in the order the kind list offers them
    QList<AllocationTarget> targets; // what the allocation reset clears; the screen may offer none

    const InstrumentKind* kind(const QString& nature) const;
    QStringList natures() const;
    const AllocationTarget* target(const QString& typeImputation) const; // the last one for any other value
};

// The client payment line kind of a withholding certificate received.
inline const QString withholdingNature = QStringLiteral("Retenue");

// Client payments: CLIENTREG and CLIENTREGDETAIL, allocated to invoices (CLIENTREGFACT) or work in
// progress (CLIENTREENCOURS).
const PaymentDecl& clientPayments();

// Supplier payments: FRSREG and FRSREGDETAIL. Nothing on screen allocates them; the reset still
// clears their purchase-invoice allocations (FRSREGFACT).
const PaymentDecl& supplierPayments();

} // namespace payments
