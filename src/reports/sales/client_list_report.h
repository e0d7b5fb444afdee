#pragma once

#include "page_model.h"

class QWidget;

namespace db {
class Connection;
class Dataset;
}

namespace sales {

// TFrmClientListe: "Liste Des Clients", the clients' party list (code, name, address, telephone).
// The report's own query, code order.
QString clientListSql();

// Lays the list out over a dataset opened on clientListSql().
reports::PageModel clientListPages(db::Dataset& clients);

// Reads the clients and shows the preview.
void previewClientList(db::Connection& connection, QWidget* parent = nullptr);

} // namespace sales
