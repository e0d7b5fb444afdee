#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>

namespace db {
class Connection;
}

namespace statements {

// The cheques and bills received from clients that fall due in a period: of every client
// ("Echéances des Clients", client 0) or of one ("Echéances Client").
struct DueDateQuery {
    QDate du;
    QDate au;
    int client = 0;
    QString name;
    QDate today = QDate::currentDate();
};

reports::Report dueDatesReport(const DueDateQuery& query);
reports::PageModel dueDatesPages(db::Connection& connection, const DueDateQuery& query);

} // namespace statements
