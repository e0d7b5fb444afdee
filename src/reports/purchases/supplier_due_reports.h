#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace purchases {

// The cheques and bills given to suppliers that fall due in a period: "Echéances Fournisseurs"
// for every supplier, "Echéances d'Un Fournisseur" when a supplier is named.
struct DueQuery {
    QDate du;
    QDate au;
    int supplier = 0; // 0: every supplier
    QString name;     // the named supplier's IDENTITE
};

QString supplierDueSql(bool oneSupplier);
reports::Report supplierDueReport(const DueQuery& query, const QDate& today = QDate::currentDate());
reports::PageModel supplierDuePages(db::Connection& connection, const DueQuery& query);

// talvo-admin report: echeances-fournisseurs, echeances-fournisseur.
void registerSupplierDueCommands();

} // namespace purchases
