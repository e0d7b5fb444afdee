/*
 * Holds the database rules behind premium receipts and cash sheets: looking up a family's risk,
 * offering the receipts not yet on a sheet for a date range, attaching the marked ones, detaching
 * one, and adding up a sheet. A receipt belongs to a sheet through its numerofeuille column, and
 * null means it is on no sheet. offerReceipts and attachMarkedReceipts both test for null, and
 * detachReceipt sets the column back to null. Attaching and detaching each run inside a unit of
 * work that is committed at its end.
 */
#include "receipt_rules.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"

namespace h = col::clifacture;
namespace f = col::feuillecaisse;

std::optional<QString> familyRisk(db::Connection& connection, const QString& family)
{
    // A blank or whitespace-only code skips the query. The trimmed code is what gets looked up.
    if (family.trimmed().isEmpty())
        return std::nullopt;
    db::Statement q(connection, QStringLiteral("select libelle from famillecontrat where code = :code"));
    q.setParam(QStringLiteral("code"), family.trimmed());
    q.open();
    std::optional<QString> risk;
    // Only the first row is read. When no family has the code, the result stays empty.
    if (q.next())
        risk = q.value(0).toString();
    q.closeCursor();
    return risk;
}

void offerReceipts(db::Dataset& offered, const QDate& du, const QDate& au)
{
    QString sql = QStringLiteral("select * from clifacture where numerofeuille is null");
    // No end date: nothing is offered, rather than every receipt ever made.
    sql += au.isValid() ? QStringLiteral(" and datele < :au") : QStringLiteral(" and 1 = 0");
    if (du.isValid())
        sql += QStringLiteral(" and datele >= :du");
    sql += QStringLiteral(" order by numquittance");
    offered.close();
    offered.setSql(sql);
    // The upper bound is exclusive and one day later. For example, with au on the 31st, a receipt
    // dated the 31st at any hour still passes datele < the 1st of the next month.
    if (au.isValid())
        offered.setParam(QStringLiteral("au"), au.addDays(1)); // the whole last day
    if (du.isValid())
        offered.setParam(QStringLiteral("du"), du);
    offered.open();
}

int attachMarkedReceipts(db::Dataset& offered, int sheet)
{
    QList<QVariant> marked;
    // Every row is fetched before counting, so the loop sees each offered receipt and not only
    // those loaded so far.
    offered.fetchAll();
    const int mark = offered.field(h::SELECTION).index();
    const int number = offered.field(h::NFACTURE).index();
    for (int row = 0; row < offered.rowCount(); ++row)
        if (offered.value(row, mark).toString().trimmed() == QLatin1String("O"))
            marked << offered.value(row, number);
    db::Connection& connection = offered.connection();
    int attached = 0;
    {
        db::UnitOfWork work(connection);
        // Another workstation may have put one on a sheet meanwhile: it stays there.
        db::Statement attach(connection, QStringLiteral("update clifacture set numerofeuille = :sheet "
                                                        "where nfacture = :receipt and numerofeuille is null"));
        attach.setParam(QStringLiteral("sheet"), sheet);
        for (const QVariant& receipt : marked) {
            attach.setParam(QStringLiteral("receipt"), receipt);
            attach.execute();
            // A receipt already put on a sheet matches no row and adds 0. The returned count can
            // therefore be lower than the number marked.
            attached += attach.rowsAffected();
        }
        work.commit();
    }
    return attached;
}

void detachReceipt(db::Connection& connection, int receipt)
{
    db::UnitOfWork work(connection);
    db::Statement detach(connection,
                         QStringLiteral("update clifacture set numerofeuille = null where nfacture = :receipt"));
    detach.setParam(QStringLiteral("receipt"), receipt);
    detach.execute();
    work.commit();
}

money::Millimes sheetReceiptsTotal(db::Connection& connection, int sheet)
{
    db::Statement q(connection, QStringLiteral("select total from clifacture where numerofeuille = :sheet"));
    q.setParam(QStringLiteral("sheet"), sheet);
    q.open();
    money::Millimes total;
    // Each receipt's total is converted from a double into Millimes and added. A null total reads
    // as 0.
    while (q.next())
        total += money::Millimes::fromAmount(q.value(0).toDouble());
    q.closeCursor();
    return total;
}

void installSheetRules(db::Dataset& ifeuille)
{
    // Runs before every post of the sheet dataset, so a sheet saved with no amount stores 0 rather
    // than null.
    ifeuille.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        if (d.field(f::TOTALPAIEMENT).isNull())
            d.setValue(f::TOTALPAIEMENT, 0.0);
    });
}
