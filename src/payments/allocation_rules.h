#pragma once

#include "money/millimes.h"
#include "payment_decl.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace db {
class Connection;
}

namespace payments {

// The documents one screen marked for the next allocation of its payment. Each mark is still
// written to the document's IMPUTATION ("-->") and committed at once, so that every workstation
// sees it, but the allocation settles only the documents of this set, and clearing removes only
// the marks this set wrote: two screens allocating at the same time never consume each other's.
class MarkSet {
public:
    MarkSet(db::Connection& connection, const AllocationTarget& target);
    ~MarkSet(); // clears what is left of its marks; a failure is reported, not thrown

    const AllocationTarget& target() const { return target_; }
    // Marks the document, or unmarks it when this set has it; true when it is now marked.
    bool toggle(const QVariant& number);
    bool contains(const QVariant& number) const;
    bool isEmpty() const { return numbers_.isEmpty(); }
    const QList<int>& numbers() const { return numbers_; }
    void forget(int number); // settled: the allocation cleared its mark
    void clear();            // removes the marks of this set still stored

private:
    void write(int number, bool marked);
    db::Connection& connection_;
    const AllocationTarget& target_;
    QList<int> numbers_;
};

struct AllocationResult {
    int allocations = 0;       // rows written
    money::Millimes remaining; // the payment's amount to allocate afterwards
};

// "Affecter les reglements": the amount to allocate (less MTREGSOLDE where the payment kind says
// so) settles the marked documents of the payment's party, oldest first, each in full or the last
// in part, while more than half a millime is left. A document is payable while its unpaid balance
// is above 0.001; a zero or negative amount settles nothing. Each settlement is recorded as an
// allocation row, whose insert raises the document's REGLE in the database (its delete gives the
// amount back), and clears its mark; the marks left over are cleared too. All of it is committed
// together, or nothing.
AllocationResult allocateMarked(db::Connection& connection, const PaymentDecl& decl, int payment, MarkSet& marks);

// The allocation reset after a line is saved or deleted: the allocations of the targets cancelled
// with lines are deleted (their documents' REGLE comes back), the party's REGLEMENT is 0,
// SOLDEINITIAL "N", MTREGSOLDE 0 and, for kinds that reset it, the amount to allocate is
// TOTALREG + TOTALREMISE less what stays allocated to the other targets. REPORT is not counted:
// what an earlier payment left stays to allocate on that payment, so no money is allocated twice.
void cancelAllocations(db::Connection& connection, const PaymentDecl& decl, int payment);

// Whether the allocation reset would delete any allocation of the payment.
bool hasCancelledAllocations(db::Connection& connection, const PaymentDecl& decl, int payment);

// "Annuler la Dernière Affectation": the payment's allocation of that target with the highest LG
// is deleted, and what the delete removed goes back to the amount to allocate and to its
// document, together. False when there is none, or another workstation deleted it first.
bool cancelLastAllocation(db::Connection& connection, const PaymentDecl& decl, const AllocationTarget& target,
                          int payment);

// REPORT of a new payment, shown only: the amount left to allocate on the party's latest payment
// dated up to `date` other than this one (latest date, then highest number); 0 without one.
money::Millimes carriedOver(db::Connection& connection, const PaymentDecl& decl, const QVariant& party,
                            const QDate& date, int payment);

// What a marked invoice withholds and the payment does not yet hold as a "Retenue" line naming
// it (its PIECE is withholdingPiece): 0 for an invoice without withholding, or already offered.
money::Millimes withholdingToOffer(db::Connection& connection, const PaymentDecl& decl, int payment, int invoice);
QString withholdingPiece(int invoice);
// Adds that "Retenue" line to the payment, and its amount to what the payment has to allocate,
// together: the certificate counts towards the payment like money.
void addWithholdingLine(db::Connection& connection, const PaymentDecl& decl, int payment, int invoice,
                        money::Millimes amount);

// The party's balance, work in progress and amount falling due at a date, from the database.
struct Situation {
    double solde = 0;
    double encours = 0;
    double echeance = 0;
};
Situation situationAt(db::Connection& connection, const PaymentDecl& decl, const QVariant& party, const QDate& date);

// The unpaid documents of a party for the unpaid tab, with their RESTE (TOTAL - REGLE).
QString unpaidSql(const AllocationTarget& target);
// The payment's allocations of a target for the allocations tab, with RESTE.
QString allocationsSql(const AllocationTarget& target);

} // namespace payments
