/*
 * Registers the client report commands. Each one pairs a name, a description and its options with
 * a handler, which turns the parsed arguments into pages by calling this folder's report
 * functions. The client, from and to options are defined once and reused by several commands.
 */
#include "statement_commands.h"

#include "account_statement.h"
#include "client_balances.h"
#include "due_dates.h"
#include "report_commands.h"
#include "situation_queries.h"
#include "turnover.h"
#include "unpaid_invoices.h"

namespace statements {

using reports::CommandArgs;
using reports::CommandOption;
using reports::OptionKind;

void registerReportCommands()
{
    const CommandOption client{QStringLiteral("client"), OptionKind::Integer, true, QStringLiteral("N")};
    const CommandOption from{QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("DATE")};
    const CommandOption to{QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("DATE")};
    // Turns the client option into its code and name. clientName refuses an unknown code, so a bad
    // client stops the report before the report's own queries run.
    const auto named = [](db::Connection& c, const CommandArgs& a) {
        const int code = a.integer(QStringLiteral("client"));
        return std::pair{code, clientName(c, code)};
    };
    reports::registerReportCommand(
        {QStringLiteral("releve-client"), QStringLiteral("relevé de compte d'un client sur une période"),
         {client, from, to},
         [named](db::Connection& c, const CommandArgs& a) {
             // Both single-client commands call the same resolver, so they refuse an unknown
             // client the same way.
             const auto [code, name] = named(c, a);
             return statementPages(c, {code, name, a.date(QStringLiteral("from")), a.date(QStringLiteral("to"))});
         }});
    // The zero flag fills the balance query's zero-balances setting, so with it, clients whose
    // amounts add up to nothing are kept.
    reports::registerReportCommand(
        {QStringLiteral("soldes-clients"), QStringLiteral("soldes des clients à une date ; --zero garde les soldes nuls"),
         {to, {QStringLiteral("zero"), OptionKind::Flag, false, {}}},
         [](db::Connection& c, const CommandArgs& a) {
             return balancesPages(c, {a.date(QStringLiteral("to")), a.has(QStringLiteral("zero"))});
         }});
    // Client code 0 with an empty name selects the due dates of every client, not of one.
    reports::registerReportCommand(
        {QStringLiteral("echeances-clients"), QStringLiteral("chèques et effets des clients échus sur une période"),
         {from, to},
         [](db::Connection& c, const CommandArgs& a) {
             return dueDatesPages(c, {a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), 0, {}});
         }});
    // This command takes the same options as the all-clients command plus the client, whose code
    // and name narrow the due-date query.
    reports::registerReportCommand(
        {QStringLiteral("echeances-client"), QStringLiteral("chèques et effets d'un client échus sur une période"),
         {client, from, to},
         [named](db::Connection& c, const CommandArgs& a) {
             const auto [code, name] = named(c, a);
             return dueDatesPages(c, {a.date(QStringLiteral("from")), a.date(QStringLiteral("to")), code, name});
         }});
    // The unpaid-invoices report takes no period or client, so its handler ignores its arguments.
    reports::registerReportCommand({QStringLiteral("factures-non-reglees"),
                                    QStringLiteral("factures et soldes initiaux non réglés"),
                                    {},
                                    [](db::Connection& c, const CommandArgs&) { return unpaidInvoicesPages(c); }});
    // The two dates go straight to turnoverPages, which refuses them itself when the database
    // cannot hold them.
    reports::registerReportCommand(
        {QStringLiteral("chiffre-affaire"), QStringLiteral("chiffre d'affaire d'une période, avec le détail de la TVA"),
         {from, to},
         [](db::Connection& c, const CommandArgs& a) {
             return turnoverPages(c, {a.date(QStringLiteral("from")), a.date(QStringLiteral("to"))});
         }});
}

} // namespace statements
