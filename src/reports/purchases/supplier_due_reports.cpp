#include "supplier_due_reports.h"

#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "report_commands.h"
#include "supplier_reports.h"

namespace purchases {

using reports::col;
using reports::Context;
using reports::dateText;

QString supplierDueSql(bool oneSupplier)
{
    QString sql = QStringLiteral(
        "select FRSREGDETAIL.MONTANT, FRSREGDETAIL.NATURE, FRSREGDETAIL.ECHEANCE, FRSREGDETAIL.PIECE, FRSREG.IDENTITE, "
        "FRSREG.fournis from FRSREG, FRSREGDETAIL Where FRSREG.NREGLEMENT = FRSREGDETAIL.NREGLEMENT and "
        "(FRSregdetail.nature =:cheque or FRSregdetail.nature =:effet) and FRSREGDETAIL.ECHEANCE >= :asdatedu and "
        "FRSREGDETAIL.ECHEANCE <= :asdateau");
    if (oneSupplier)
        sql += QStringLiteral(" and frsreg.fournis=:fournis");
    return sql + QStringLiteral(" order by FRSregdetail.echeance");
}

reports::Report supplierDueReport(const DueQuery& query, const QDate& today)
{
    const bool one = query.supplier != 0;
    const QString title = one ? QStringLiteral("Engagements Fournisseurs") : QStringLiteral("Engagements envers les Fournisseurs ");
    const QString amount = QStringLiteral("#,###,##0.000");
    reports::Report r;
    r.title = title.trimmed();
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();

    r.pageHeader.height = one ? 33 : 26;
    r.pageHeader.text({0, 0, w, 9}, title).size(16).bold().center();
    r.pageHeader.text({0, 12, 26, 6}, QStringLiteral("Situation du:")).bold();
    r.pageHeader.text({26, 12, 30, 6}, dateText(today));
    r.pageHeader.text({0, 19, 10, 6}, QStringLiteral("Du:")).bold();
    r.pageHeader.text({10, 19, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 19, 10, 6}, QStringLiteral("Au:")).bold();
    r.pageHeader.text({60, 19, 30, 6}, dateText(query.au));
    if (one) {
        r.pageHeader.text({0, 26, 24, 6}, QStringLiteral("Fournisseur:")).bold();
        r.pageHeader.text({24, 26, w - 24, 6}, QStringLiteral("%1  %2").arg(query.supplier).arg(query.name));
    }

    // The supplier's name is in the header of the one-supplier form; its room goes to the piece.
    const double xName = 26, xPiece = one ? 26 : 96, xAmount = 145;
    r.columnHeader.height = 8;
    r.detail.height = 6;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Echéance")).bold().framed();
    r.detail.field({0, 0, xName, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("ECHEANCE")).toDate()); });
    if (!one) {
        r.columnHeader.text({xName, 0, xPiece - xName, 8}, QStringLiteral("Nom Fournisseur")).bold().framed();
        r.detail.field({xName, 0, xPiece - xName, 6}, col(QStringLiteral("IDENTITE")));
    }
    r.columnHeader.text({xPiece, 0, xAmount - xPiece, 8}, QStringLiteral("Pièce")).bold().framed();
    r.detail.field({xPiece, 0, xAmount - xPiece, 6}, col(QStringLiteral("PIECE")));
    r.columnHeader.text({xAmount, 0, w - xAmount, 8}, QStringLiteral("Montant")).bold().framed().center();
    r.detail.number({xAmount, 0, w - xAmount, 6}, col(QStringLiteral("MONTANT")), amount).right();

    r.addTotal(QStringLiteral("total"), col(QStringLiteral("MONTANT")));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xAmount - 30, 2, 30, 6}, QStringLiteral("Total")).bold().right();
    r.summary.number({xAmount, 2, w - xAmount, 6}, reports::total(QStringLiteral("total")), amount).bold().right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel supplierDuePages(db::Connection& connection, const DueQuery& query)
{
    db::Dataset lines(connection, QStringLiteral("QueryEcheancesFrs"));
    lines.setSql(supplierDueSql(query.supplier != 0));
    lines.setParam(QStringLiteral("cheque"), QStringLiteral("Chèque"));
    lines.setParam(QStringLiteral("effet"), QStringLiteral("Effet"));
    lines.setParam(QStringLiteral("asdatedu"), query.du);
    lines.setParam(QStringLiteral("asdateau"), query.au);
    if (query.supplier != 0)
        lines.setParam(QStringLiteral("fournis"), query.supplier);
    lines.open();
    const reports::DatasetSource rows(lines);
    return reports::layoutReport(supplierDueReport(query), rows);
}

void registerSupplierDueCommands()
{
    using reports::OptionKind;
    const auto date = [](const char* name) {
        return reports::CommandOption{QString::fromLatin1(name), OptionKind::Date, true, QStringLiteral("DATE")};
    };
    reports::registerReportCommand(
        {QStringLiteral("echeances-fournisseurs"),
         QStringLiteral("chèques et effets donnés aux fournisseurs, par échéance sur une période"),
         {date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             return supplierDuePages(c, {a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), 0, {}});
         }});
    reports::registerReportCommand(
        {QStringLiteral("echeances-fournisseur"),
         QStringLiteral("chèques et effets donnés à un fournisseur, par échéance sur une période"),
         {{QStringLiteral("supplier"), OptionKind::Integer, true, QStringLiteral("CODE")}, date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             DueQuery q{a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), a.integer(QStringLiteral("supplier")), {}};
             q.name = supplierName(c, q.supplier);
             return supplierDuePages(c, q);
         }});
}

} // namespace purchases
