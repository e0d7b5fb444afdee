/*
 * Builds a small company in a test database and gives the payment tests helpers to write to it and
 * read from it. `fill` inserts two clients, four invoices and two work items. `addPayment` adds a
 * payment with one cash line and then lets `cancelAllocations` set its amount to allocate from
 * that line. `documentsOffTheirAllocations` checks that each document's REGLE equals the sum of
 * its allocation rows. Every write is committed at once through `exec`.
 */
#include "payment_fixture.h"

#include "allocation_rules.h"

namespace payment_fixture {

QVariant scalar(db::Connection& c, const QString& sql)
{
    db::Statement q(c, sql);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return v;
}

void exec(db::Connection& c, const QString& sql)
{
    db::Statement(c, sql).execute();
    c.commit();
}

// Invoice totals come from HTAXE alone, since TVA and TIMBRE are 0. Client 1's invoices by date
// are 2, then 1, then 3, which is the order the allocation walk settles them.
void fill(db::Connection& c)
{
    exec(c, "insert into client (client, identite, adresse, ville) values (1, 'ALPHA', 'RUE UN', 'TUNIS')");
    exec(c, "insert into client (client, identite, adresse, ville) values (2, 'BETA', 'RUE DEUX', 'SFAX')");
    const struct {
        int number, client;
        double amount;
        const char* date;
    } invoices[] = {{1, 1, 100, "2026-01-10"}, {2, 1, 50, "2026-01-05"}, {3, 1, 30, "2026-01-20"}, {4, 2, 80, "2026-01-02"}};
    for (const auto& i : invoices)
        exec(c, QStringLiteral("insert into clifacture (nfacture, ntype, datele, client, identite, htaxe, tva, timbre, regle) "
                               "values (%1, 1, '%2', %3, '%4', %5, 0, 0, 0)")
                    .arg(i.number)
                    .arg(QString::fromLatin1(i.date))
                    .arg(i.client)
                    .arg(i.client == 1 ? QStringLiteral("ALPHA") : QStringLiteral("BETA"))
                    .arg(i.amount));
    exec(c, "insert into encoursdetail (numero, client, nom, datele, quantite, prix, remise, tva, regle) "
            "values (1, 1, 'ALPHA', '2026-01-03', 1, 200, 0, 0, 0)");
    exec(c, "insert into encoursdetail (numero, client, nom, datele, quantite, prix, remise, tva, regle) "
            "values (2, 1, 'ALPHA', '2026-01-04', 1, 40, 0, 0, 0)");
}

void addPayment(db::Connection& c, int payment, int client, const QString& date, double amount, double report)
{
    // The header copies identity, address and town from the client row, so an unknown client
    // inserts no payment. The `arg` calls fill %1 to %4 in order: payment, date, client, report.
    exec(c, QStringLiteral("insert into clientreg (nreglement, datele, client, identite, adresse, ville, totalreg, "
                           "totalremise, report, imputation, mtregsolde) select %1, '%2', client, identite, adresse, ville, "
                           "0, 0, %4, 0, 0 from client where client = %3")
                .arg(payment)
                .arg(date)
                .arg(client)
                .arg(report));
    exec(c, QStringLiteral("insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) "
                           "values (%1, 1, 'CAISSE', 'Espèce', %2, 0)")
                .arg(payment)
                .arg(amount));
    // Recomputes the amount to allocate from the lines, without the carried-over amount. For
    // example, `addPayment(c, 1, 1, date, 300, 20)` leaves IMPUTATION at 300.
    payments::cancelAllocations(c, payments::clientPayments(), payment);
}

int documentsOffTheirAllocations(db::Connection& c)
{
    // `coalesce` makes a document with REGLE 0 and no allocation rows count as matching. For
    // example, REGLE 50 with rows of 30 and 20 counts 0.
    return scalar(c, "select count(*) from clifacture f where abs(coalesce(f.regle, 0) - coalesce((select sum(a.imputation) "
                     "from clientregfact a where a.nfacture = f.nfacture), 0)) > 0.0005")
               .toInt()
           + scalar(c, "select count(*) from encoursdetail e where abs(coalesce(e.regle, 0) - coalesce((select "
                       "sum(a.imputation) from clientreencours a where a.nencours = e.numero), 0)) > 0.0005")
                 .toInt();
}

} // namespace payment_fixture
