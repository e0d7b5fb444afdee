/*
 * Allocates payments to a party's documents and undoes those allocations, keeping the payment
 * header's IMPUTATION (the amount still to allocate) consistent with the allocation rows. MarkSet
 * holds the document numbers one screen marked and mirrors each mark into the document's
 * IMPUTATION with an immediate commit. allocateMarked then consumes the set inside one unit of
 * work: it locks the header and documents, walks the marked documents oldest first writing
 * allocation rows, and stores what is left on the header. The cancel, reset and withholding
 * functions each change allocation or line rows together with the header amount in a single unit
 * of work. The helpers scalar and exec bind positional parameters in list order and run one
 * statement.
 */
#include "allocation_rules.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"

#include <algorithm>

namespace payments {

using money::Millimes;

namespace {

// More than half a millime: what the walk still has to give.
constexpr qint64 smallestAmount = 1;
// Compared with the raw double of the unpaid column, not with Millimes: a document owing exactly
// 0.001 is skipped, one owing 0.002 is paid.
constexpr double payable = 0.001; // a document owing more than this can be paid

// Returns a null QVariant both when no row comes back and when the value is null, and callers
// treat the two alike, for example max(lg) on an empty table.
QVariant scalar(db::Connection& c, const QString& sql, const QVariantList& params)
{
    db::Statement q(c, sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return v;
}

void exec(db::Connection& c, const QString& sql, const QVariantList& params)
{
    db::Statement q(c, sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.execute();
}

// A null variant reads as 0.0 here, so a missing row or a sum over no rows becomes an amount of
// zero.
Millimes amount(const QVariant& v)
{
    return Millimes::fromAmount(v.toDouble());
}

// Header values read once per operation: the party, the payment date, the amount still to allocate
// and MTREGSOLDE.
struct Header {
    QVariant party;
    QVariant date;
    Millimes imputation;
    Millimes openingBalance;
};

// Throws RowGone when the payment no longer exists, so the caller's commit is never reached.
Header readHeader(db::Connection& c, const PaymentDecl& decl, int payment)
{
    // Table and party column come from the declaration, so one reader serves every payment kind.
    db::Statement q(c, QStringLiteral("select %1, datele, imputation, mtregsolde from %2 where nreglement = ?")
                           .arg(decl.partyColumn, decl.headerTable));
    q.setParam(0, payment);
    q.open();
    if (!q.next())
        throw db::Error(db::ErrorKind::RowGone,
                        QStringLiteral("Le règlement n° %1 n'existe plus : un autre poste l'a peut-être supprimé.").arg(payment));
    Header h{q.value(0), q.value(1), amount(q.value(2)), amount(q.value(3))};
    q.closeCursor();
    return h;
}

// Takes the write locks of the payment and of the documents, in the unit of work the caller
// opened: another workstation's allocation to one of them is waited for, and what is read next
// goes through the write transaction, which sees it. Numbers in ascending order, so that two
// workstations never wait for each other.
void lockForAllocation(db::Connection& c, const PaymentDecl& decl, int payment, const AllocationTarget& t,
                       QList<int> documents)
{
    // The update writes the value back onto itself, taking the row's write lock without changing
    // data; zero rows affected means the payment is gone.
    db::Statement header(c, QStringLiteral("update %1 set imputation = imputation where nreglement = ?").arg(decl.headerTable));
    header.setParam(0, payment);
    header.execute();
    if (header.rowsAffected() == 0)
        throw db::Error(db::ErrorKind::RowGone,
                        QStringLiteral("Le règlement n° %1 n'existe plus : un autre poste l'a peut-être supprimé.").arg(payment));
    // The list arrives by value, so sorting it leaves the MarkSet's own order untouched.
    std::sort(documents.begin(), documents.end());
    for (int n : documents)
        exec(c, QStringLiteral("update %1 set imputation = imputation where %2 = ?").arg(t.documentTable, t.numberColumn),
             {n});
}

// Numbers lines across the whole allocation table rather than per payment: a max(lg) of 41 gives
// 42, and an empty table gives 1.
int nextAllocationLine(db::Connection& c, const AllocationTarget& t)
{
    const QVariant max = scalar(c, QStringLiteral("select max(lg) from %1").arg(t.allocationTable), {});
    return max.isNull() ? 1 : max.toInt() + 1;
}

} // namespace

MarkSet::MarkSet(db::Connection& connection, const AllocationTarget& target) : connection_(connection), target_(target)
{
}

// Only db::Error is caught and reported, so clearing in a destructor does not throw that error
// out.
MarkSet::~MarkSet()
{
    try {
        clear();
    } catch (const db::Error& e) {
        reportError(e);
    }
}

bool MarkSet::contains(const QVariant& number) const
{
    // A null number is never contained, matching toggle's refusal of null.
    return !number.isNull() && numbers_.contains(number.toInt());
}

void MarkSet::write(int number, bool marked)
{
    // Writes "-->" when marking and NULL when unmarking, whatever value the document held.
    exec(connection_,
         QStringLiteral("update %1 set imputation = ? where %2 = ?").arg(target_.documentTable, target_.numberColumn),
         {marked ? QVariant(QStringLiteral("-->")) : QVariant(), number});
    // Committed on its own, so the mark is visible to other workstations at once rather than at
    // the end of a larger unit.
    connection_.commit();
}

bool MarkSet::toggle(const QVariant& number)
{
    if (number.isNull())
        return false;
    const int n = number.toInt();
    // The set, not the stored IMPUTATION, decides the direction: a document marked by another
    // screen is marked again by this call and then belongs to this set too.
    const bool marking = !numbers_.contains(n);
    // The database write comes first, so a failing write leaves numbers_ unchanged.
    write(n, marking);
    if (marking)
        numbers_.append(n);
    else
        numbers_.removeAll(n);
    return marking;
}

void MarkSet::forget(int number)
{
    numbers_.removeAll(number);
}

void MarkSet::clear()
{
    // With no marks, or with the connection closed, nothing is written and the list is kept.
    if (numbers_.isEmpty() || !connection_.isOpen())
        return;
    db::UnitOfWork work(connection_);
    for (int n : numbers_)
        exec(connection_,
             QStringLiteral("update %1 set imputation = null where %2 = ? and imputation = '-->'")
                 .arg(target_.documentTable, target_.numberColumn),
             {n});
    work.commit();
    // The list is emptied only after the commit, so a failure keeps the numbers for a later
    // attempt.
    numbers_.clear();
}

// Example: IMPUTATION 100.000 and MTREGSOLDE 30.000 for a kind that subtracts it leaves 70.000;
// marked documents owing 50.000 and 40.000, in date order, get 50.000 then 20.000, remaining ends
// at 0 and two rows are written.
AllocationResult allocateMarked(db::Connection& connection, const PaymentDecl& decl, int payment, MarkSet& marks)
{
    const AllocationTarget& t = marks.target();
    db::UnitOfWork work(connection);
    // Locking before readHeader means the header and documents read next cannot change under
    // another workstation's allocation.
    lockForAllocation(connection, decl, payment, t, marks.numbers());
    const Header header = readHeader(connection, decl, payment);
    Millimes remaining = header.imputation;
    // The subtraction is made only in memory, but the header write below stores the reduced value.
    if (decl.subtractsOpeningBalance)
        remaining -= header.openingBalance;

    AllocationResult result;
    // A zero or negative remaining, or an empty set, skips the walk but still writes remaining and
    // clears the marks.
    if (remaining.millimes() >= smallestAmount && !marks.isEmpty()) {
        // The marked documents of this party, oldest first, as they are now that they are locked;
        // the set decides, not the stored marks, which any workstation may have written.
        QStringList places;
        // The party is the first parameter and each marked number adds one placeholder, so the
        // parameters follow the SQL's order.
        QVariantList params{header.party};
        for (int n : marks.numbers()) {
            places << QStringLiteral("?");
            params << n;
        }
        // The party condition drops any marked number that belongs to another party.
        db::Statement q(connection,
                        QStringLiteral("select %1, %2, total, regle from %3 where %4 = ? and %1 in (%5) order by datele, %1")
                            .arg(t.numberColumn, t.unpaid, t.documentTable, t.partyColumn, places.join(u',')));
        for (int i = 0; i < params.size(); ++i)
            q.setParam(i, params[i]);
        struct Due {
            int number;
            double owed;
            Millimes unpaid;
            QVariant total;
            Millimes regle;
        };
        std::vector<Due> due;
        q.open();
        while (q.next())
            due.push_back({q.value(0).toInt(), q.value(1).toDouble(), amount(q.value(1)), q.value(2), amount(q.value(3))});
        q.closeCursor();

        for (const Due& d : due) {
            if (remaining.millimes() < smallestAmount)
                break;
            if (!(d.owed > payable))
                continue;
            // The smaller of unpaid and remaining: with 20.000 left and 50.000 unpaid, 20.000 is
            // given and the next pass stops the walk.
            const Millimes given = d.unpaid > remaining ? remaining : d.unpaid;
            exec(connection,
                 QStringLiteral("insert into %1 (nreglement, lg, %2, datele, total, regle, imputation) "
                                "values (?, ?, ?, ?, ?, ?, ?)")
                     .arg(t.allocationTable, t.allocationNumber),
                 {payment, nextAllocationLine(connection, t), d.number, header.date, d.total,
                  (d.regle + given).toDouble(), given.toDouble()});
            // The row's insert trigger raises the document's REGLE; the walk only takes the mark off.
            exec(connection,
                 QStringLiteral("update %1 set imputation = null where %2 = ?").arg(t.documentTable, t.numberColumn),
                 {d.number});
            remaining -= given;
            ++result.allocations;
        }
    }
    exec(connection, QStringLiteral("update %1 set imputation = ? where nreglement = ?").arg(decl.headerTable),
         {remaining.toDouble(), payment});
    result.remaining = remaining;
    marks.clear(); // inside the unit: settled or not, no mark of this screen survives the allocation
    work.commit();
    return result;
}

// Example for a kind that resets the amount: TOTALREG 500, TOTALREMISE 10 and 200 still allocated
// to a kept target give an IMPUTATION of 310.
void cancelAllocations(db::Connection& connection, const PaymentDecl& decl, int payment)
{
    db::UnitOfWork work(connection);
    const Header header = readHeader(connection, decl, payment);
    Millimes kept;
    for (const AllocationTarget& t : decl.targets) {
        if (t.cancelledWithLines)
            exec(connection, QStringLiteral("delete from %1 where nreglement = ?").arg(t.allocationTable), {payment});
        else
            kept += amount(scalar(connection,
                                  QStringLiteral("select sum(imputation) from %1 where nreglement = ?").arg(t.allocationTable),
                                  {payment}));
    }
    // Uses the party read from the header before any row was changed.
    exec(connection, QStringLiteral("update %1 set reglement = 0 where %2 = ?").arg(decl.partyTable, decl.partyColumn),
         {header.party});
    if (decl.resetsAmountToAllocate) {
        exec(connection,
             QStringLiteral("update %1 set soldeinitial = 'N', mtregsolde = 0, "
                            "imputation = coalesce(totalreg, 0) + coalesce(totalremise, 0) - ? "
                            "where nreglement = ?")
                 .arg(decl.headerTable),
             {kept.toDouble(), payment});
    } else {
        exec(connection,
             QStringLiteral("update %1 set soldeinitial = 'N', mtregsolde = 0 where nreglement = ?").arg(decl.headerTable),
             {payment});
    }
    work.commit();
}

// Returns true at the first target cancelled with lines that holds a row for the payment; kept
// targets are never counted.
bool hasCancelledAllocations(db::Connection& connection, const PaymentDecl& decl, int payment)
{
    for (const AllocationTarget& t : decl.targets)
        if (t.cancelledWithLines
            && scalar(connection, QStringLiteral("select count(*) from %1 where nreglement = ?").arg(t.allocationTable),
                      {payment})
                       .toInt()
                   > 0)
            return true;
    return false;
}

bool cancelLastAllocation(db::Connection& connection, const PaymentDecl& decl, const AllocationTarget& target,
                          int payment)
{
    db::UnitOfWork work(connection);
    // The descending order with first 1 picks the payment's newest allocation of this target.
    db::Statement q(connection, QStringLiteral("select first 1 lg, imputation from %1 where nreglement = ? order by lg desc")
                                    .arg(target.allocationTable));
    q.setParam(0, payment);
    q.open();
    // With no allocation, false comes back before anything is written.
    if (!q.next())
        return false;
    const int lg = q.value(0).toInt();
    const Millimes given = amount(q.value(1));
    q.closeCursor();
    // The row first: another workstation cancelling the same allocation at the same moment waits
    // for this delete, then finds the row gone, and gives nothing back.
    const QVariantList row{payment, lg};
    db::Statement gone(connection, QStringLiteral("delete from %1 where nreglement = ? and lg = ?").arg(target.allocationTable));
    gone.setParam(0, payment);
    gone.setParam(1, lg);
    try {
        gone.execute();
    } catch (const db::Error&) {
        // The engine refuses a delete that waited for a row another workstation deleted.
        if (scalar(connection, QStringLiteral("select 1 from %1 where nreglement = ? and lg = ?").arg(target.allocationTable),
                   row)
                .isNull())
            return false;
        throw;
    }
    // Zero rows means the row vanished between the select and the delete, so no amount is given
    // back.
    if (gone.rowsAffected() == 0)
        return false;
    // Only the header gets the amount back here; the document's side follows from the delete
    // itself.
    exec(connection,
         QStringLiteral("update %1 set imputation = coalesce(imputation, 0) + ? where nreglement = ?").arg(decl.headerTable),
         {given.toDouble(), payment});
    work.commit();
    return true;
}

// Excludes this payment so it never carries over its own remaining amount; with no earlier payment
// the null result gives 0.
Millimes carriedOver(db::Connection& connection, const PaymentDecl& decl, const QVariant& party, const QDate& date,
                     int payment)
{
    return amount(scalar(connection,
                         QStringLiteral("select first 1 imputation from %1 where %2 = ? and datele <= ? and nreglement <> ? "
                                        "order by datele desc, nreglement desc")
                             .arg(decl.headerTable, decl.partyColumn),
                         {party, date, payment}));
}

// The same string is the lookup key in withholdingToOffer: invoice 12 gives "Facture N°12".
QString withholdingPiece(int invoice)
{
    return QStringLiteral("Facture N°%1").arg(invoice);
}

Millimes withholdingToOffer(db::Connection& connection, const PaymentDecl& decl, int payment, int invoice)
{
    // The invoice table is fixed here rather than taken from decl.
    const Millimes withheld = amount(scalar(connection, QStringLiteral("select mtretenue from clifacture where nfacture = ?"),
                                            {invoice}));
    if (withheld.millimes() <= 0)
        return {};
    const QVariant offered = scalar(connection,
                                    QStringLiteral("select first 1 1 from %1 where nreglement = ? and nature = ? and piece = ?")
                                        .arg(decl.linesTable),
                                    {payment, withholdingNature, withholdingPiece(invoice)});
    // A "Retenue" line already naming the invoice gives 0, so a second request offers nothing.
    return offered.isNull() ? withheld : Millimes();
}

void addWithholdingLine(db::Connection& connection, const PaymentDecl& decl, int payment, int invoice, Millimes given)
{
    db::UnitOfWork work(connection);
    const Header header = readHeader(connection, decl, payment);
    // Lines are numbered per payment, unlike allocation rows: a payment with no lines starts at 1.
    const QVariant last = scalar(connection, QStringLiteral("select max(lg) from %1 where nreglement = ?").arg(decl.linesTable),
                                 {payment});
    exec(connection,
         QStringLiteral("insert into %1 (nreglement, lg, piece, nature, %2, remise, echeance) values (?, ?, ?, ?, ?, 0, ?)")
             .arg(decl.linesTable, decl.amountColumn),
         {payment, last.isNull() ? 1 : last.toInt() + 1, withholdingPiece(invoice), withholdingNature, given.toDouble(),
          header.date});
    // The header amount rises in the same unit as the insert, so the line and the amount to
    // allocate change together.
    exec(connection,
         QStringLiteral("update %1 set imputation = coalesce(imputation, 0) + ? where nreglement = ?").arg(decl.headerTable),
         {given.toDouble(), payment});
    work.commit();
}

Situation situationAt(db::Connection& connection, const PaymentDecl& decl, const QVariant& party, const QDate& date)
{
    db::Statement q(connection, QStringLiteral("execute procedure %1 ?, ?").arg(decl.situationProcedure));
    q.setReading(true);
    q.setParam(0, party);
    q.setParam(1, date);
    q.execute();
    // Output values are read by name and placed into solde, encours and echeance in that order.
    return {q.value(QStringLiteral("VSOLDE")).toDouble(), q.value(QStringLiteral("VENCOURS")).toDouble(),
            q.value(QStringLiteral("VECHEANCE")).toDouble()};
}

QString unpaidSql(const AllocationTarget& t)
{
    // The :party parameter is bound by name before opening; RESTE counts a null REGLE as 0, so
    // TOTAL 120.000 with no REGLE shows 120.000.
    return QStringLiteral("select %1.*, total - coalesce(regle, 0) as reste from %1 where %2 = :party and %3 > 0.001 "
                          "order by %4")
        .arg(t.documentTable, t.partyColumn, t.unpaid, t.numberColumn);
}

QString allocationsSql(const AllocationTarget& t)
{
    // Ordered by lg so that the dataset's last row is the newest allocation.
    return QStringLiteral("select %1.*, total - coalesce(regle, 0) as reste from %1 where nreglement = :payment "
                          "order by lg")
        .arg(t.allocationTable);
}

} // namespace payments
