#pragma once

#include "page_model.h"
#include "report.h"
#include "row_source.h"

#include <QDate>
#include <memory>

namespace db {
class Connection;
}

namespace purchases {

// "Liste des Fournisseurs": code, name, address and telephone, by code.
reports::Report supplierListReport();
reports::PageModel supplierListPages(db::Connection& connection);

// "Soldes Fournisseurs" at a date. Without zeroBalances ("Solde Nul" unticked) a supplier whose
// debit, credit and due amounts up to the date add up to nothing is left out.
struct BalanceQuery {
    QDate date;
    bool zeroBalances = false;
};
// One row per supplier: FOURNIS, IDENTITE, DEBIT, CREDIT, SOLDE and ECHEANCE (null when none is due).
std::unique_ptr<reports::MemorySource> supplierBalances(db::Connection& connection, const BalanceQuery& query);
reports::Report supplierBalancesReport(const QDate& date);
reports::PageModel supplierBalancesPages(db::Connection& connection, const BalanceQuery& query);

// "Relevé de Compte Fournisseur" of one supplier over a period.
struct StatementQuery {
    int supplier = 0;
    QString name;
    QDate du;
    QDate au;
};
// What the header and the closing lines print besides the movements.
struct StatementOpening {
    double balance = 0;      // every counted movement before du
    double dueBefore = 0;    // bills dated before du, due after it
    double duePeriod = 0;    // bills of the period, due after au
};
StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query);
// The movement's label by its kind.
QString statementLabel(int typee, int numero, const QString& piece);
QString statementMovementsSql();
reports::Report supplierStatementReport(const StatementQuery& query, const StatementOpening& opening);
reports::PageModel supplierStatementPages(db::Connection& connection, const StatementQuery& query);

// IDENTITE of the supplier; a report's refusal when the code is unknown.
QString supplierName(db::Connection& connection, int supplier);

// talvo-admin report: liste-fournisseurs, soldes-fournisseurs, releve-fournisseur.
void registerSupplierReportCommands();

} // namespace purchases
