/*
 * Builds the supplier due reports by handing the supplier party to the shared parties code. Two
 * commands share it. One covers every supplier, with code 0 and no name. The other names one
 * supplier, and its name is looked up first.
 */
#include "supplier_due_reports.h"

#include "report_commands.h"
#include "supplier_reports.h"

namespace purchases {

reports::PageModel supplierDuePages(db::Connection& connection, const DueQuery& query)
{
    return parties::duesPages(connection, parties::supplierParty(), query);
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
             // Code 0 with an empty name selects the every-supplier form of the report.
             return supplierDuePages(c, {a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), 0, {}});
         }});
    reports::registerReportCommand(
        {QStringLiteral("echeances-fournisseur"),
         QStringLiteral("chèques et effets donnés à un fournisseur, par échéance sur une période"),
         {{QStringLiteral("supplier"), OptionKind::Integer, true, QStringLiteral("CODE")}, date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             DueQuery q{a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), a.integer(QStringLiteral("supplier")), {}};
             // supplierName refuses an unknown code, so nothing is laid out for it.
             q.name = supplierName(c, q.code);
             return supplierDuePages(c, q);
         }});
}

} // namespace purchases
