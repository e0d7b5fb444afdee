/*
 * Serves the supplier list, balances and statement reports by passing supplierParty() to the
 * matching parties function, with no logic of its own. It also registers the three commands that
 * reach them.
 */
#include "supplier_reports.h"

#include "report_commands.h"

namespace purchases {

using parties::supplierParty;

QString supplierName(db::Connection& connection, int supplier)
{
    return parties::partyName(connection, supplierParty(), supplier);
}

reports::PageModel supplierListPages(db::Connection& connection)
{
    return parties::listPages(supplierParty(), connection);
}

std::unique_ptr<reports::MemorySource> supplierBalances(db::Connection& connection, const BalanceQuery& query)
{
    return parties::balances(connection, supplierParty(), query);
}

reports::PageModel supplierBalancesPages(db::Connection& connection, const BalanceQuery& query)
{
    return parties::balancesPages(connection, supplierParty(), query);
}

StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query)
{
    return parties::statementOpening(connection, supplierParty(), query);
}

reports::PageModel supplierStatementPages(db::Connection& connection, const StatementQuery& query)
{
    return parties::statementPages(connection, supplierParty(), query);
}

void registerSupplierReportCommands()
{
    using reports::OptionKind;
    const auto date = [](const char* name) {
        return reports::CommandOption{QString::fromLatin1(name), OptionKind::Date, true, QStringLiteral("DATE")};
    };
    // The list takes no options and ignores its arguments.
    reports::registerReportCommand({QStringLiteral("liste-fournisseurs"), QStringLiteral("liste des fournisseurs"), {},
                                    [](db::Connection& c, const reports::CommandArgs&) { return supplierListPages(c); }});
    reports::registerReportCommand(
        {QStringLiteral("soldes-fournisseurs"),
         QStringLiteral("soldes des fournisseurs à une date ; --zero garde les soldes nuls"),
         {date("to"), {QStringLiteral("zero"), OptionKind::Flag, false, {}}},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // --zero is optional. Without it, suppliers whose balance is zero are left out.
             return supplierBalancesPages(c, {a.date(QStringLiteral("to")), a.has(QStringLiteral("zero"))});
         }});
    reports::registerReportCommand(
        {QStringLiteral("releve-fournisseur"), QStringLiteral("relevé de compte d'un fournisseur sur une période"),
         {{QStringLiteral("supplier"), OptionKind::Integer, true, QStringLiteral("CODE")}, date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // The name starts empty and is filled by the lookup below, which refuses an unknown
             // supplier code.
             StatementQuery q{a.integer(QStringLiteral("supplier")), {}, a.date(QStringLiteral("from")),
                              a.date(QStringLiteral("to"))};
             q.name = supplierName(c, q.code);
             return supplierStatementPages(c, q);
         }});
}

} // namespace purchases
