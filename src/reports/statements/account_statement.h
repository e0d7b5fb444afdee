#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>

namespace db {
class Connection;
}

namespace statements {

// "Relevé de compte Client" of one client over a period.
struct StatementQuery {
    int client = 0;
    QString name;
    QDate du;
    QDate au;
};

// What the header and the closing lines print besides the movements.
struct StatementOpening {
    double balance = 0;   // every movement before du but work in progress
    double dueBefore = 0; // cheques and bills received before du, due after it
    double encours = 0;   // work not yet invoiced, dated before du
    double dueAfter = 0;  // cheques and bills falling due after au
};
StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query);

// The movement's label by its kind (TYPEE).
QString movementLabel(int typee, int numero, const QString& piece);
reports::Report statementReport(const StatementQuery& query, const StatementOpening& opening);
reports::PageModel statementPages(db::Connection& connection, const StatementQuery& query);

} // namespace statements
