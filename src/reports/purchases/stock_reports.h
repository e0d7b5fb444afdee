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

// "Etat des Stocks": every product with its quantity at the start of the day.
reports::Report stockReport(const QDate& date);
reports::PageModel stockPages(db::Connection& connection, const QDate& date);

// "Fiche de Stock" of one product over a period.
struct StockCardQuery {
    QString article;
    QString designation;
    QDate du;
    QDate au;
};
// The stock at du (0 when the product is not in STOCKARTICLE).
double openingQuantity(db::Connection& connection, const QString& article, const QDate& du);
// The movements with their labels, the supplier's name and the running stock after each:
// RDATE, LIBELLE, RNUMERO, NOM, RQUANTITE, LIBELLE2, STOCK.
std::unique_ptr<reports::MemorySource> stockCardRows(db::Connection& connection, const StockCardQuery& query,
                                                     double opening);
reports::Report stockCardReport(const StockCardQuery& query, double opening);
reports::PageModel stockCardPages(db::Connection& connection, const StockCardQuery& query);

// DESIGNATION of the product; a report's refusal when the code is unknown.
QString productDesignation(db::Connection& connection, const QString& article);

// talvo-admin report: etat-stock, fiche-stock.
void registerStockReportCommands();

} // namespace purchases
