#pragma once

#include "page_model.h"
#include "party.h"
#include "report.h"
#include "row_source.h"

#include <QDate>
#include <memory>

namespace db {
class Connection;
class Dataset;
}

namespace parties {

// "Liste Des Clients": code, name, address and telephone, by code.
QString listSql(const Party& party);
reports::Report listReport(const Party& party);
reports::PageModel listPages(const Party& party, db::Dataset& rows); // over a dataset opened on listSql()
reports::PageModel listPages(const Party& party, db::Connection& connection);

// "Etat des soldes Clients" at a date; zeroBalances keeps the parties that owe nothing ("Solde Nul").
struct BalanceQuery {
    QDate date;
    bool zeroBalances = false;
};
// One row per party with a movement up to the date: its code column, IDENTITE, DEBIT, CREDIT,
// SOLDE, ENCOURS where the party has work in progress, and ECHEANCE (null when nothing is due).
std::unique_ptr<reports::MemorySource> balances(db::Connection& connection, const Party& party,
                                                const BalanceQuery& query);
reports::Report balancesReport(const Party& party, const QDate& date);
reports::PageModel balancesPages(db::Connection& connection, const Party& party, const BalanceQuery& query);

// "Relevé de compte Client" of one party over a period.
struct StatementQuery {
    int code = 0;
    QString name;
    QDate du;
    QDate au;
};
// What the header and the closing lines print besides the movements.
struct StatementOpening {
    double balance = 0;   // the movements before du that the opening counts
    double dueBefore = 0; // instruments dated before du, due after it
    double encours = 0;   // work not yet invoiced, dated before du
    double dueAfter = 0;  // instruments due after au (when the party's closing dues are those)
    double duePeriod = 0; // instruments dated in the period, due after au (otherwise)
    double closingDues(const Party& party) const { return party.duesAfterPeriod ? dueAfter : dueBefore + duePeriod; }
};
StatementOpening statementOpening(db::Connection& connection, const Party& party, const StatementQuery& query);
QString statementSql(const Party& party);
reports::Report statementReport(const Party& party, const StatementQuery& query, const StatementOpening& opening);
reports::PageModel statementPages(db::Connection& connection, const Party& party, const StatementQuery& query);

// The cheques and bills of the parties' payments that fall due in a period: of every party
// (code 0) or of one.
struct DueQuery {
    QDate du;
    QDate au;
    int code = 0;
    QString name;
    QDate today = QDate::currentDate();
};
QString duesSql(const Party& party, bool oneParty);
reports::Report duesReport(const Party& party, const DueQuery& query);
reports::PageModel duesPages(db::Connection& connection, const Party& party, const DueQuery& query);

inline const QString amountMask = QStringLiteral("#,##0.000");

} // namespace parties
