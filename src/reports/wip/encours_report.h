#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <optional>

class QWidget;

namespace db {
class Connection;
class Dataset;
}

namespace wip {

// What the work-in-progress reports print: the items of a period not yet invoiced, of every client
// or of one.
struct EncoursPeriod {
    QDate du;
    QDate au;
    std::optional<int> client;
    QString clientName; // printed after "Client:" when a client is given
};

// "Etat des Encours": date, name, designation, amount, withholding and net, with the three sums.
reports::Report encoursReport(const EncoursPeriod& period);

// The items of the period with NFACTURE null, by number; the dates and the client are bound.
QString encoursSql(bool oneClient);
void bindEncours(db::Dataset& items, const EncoursPeriod& period);

// Reads the items and lays the report out.
reports::PageModel encoursPages(db::Connection& connection, const EncoursPeriod& period);

// Reads the items and shows the preview.
void previewEncours(db::Connection& connection, const EncoursPeriod& period, QWidget* parent = nullptr);

// talvo-admin report DATABASE encours --from DATE --to DATE [--client N] --out FILE
void registerReportCommands();

} // namespace wip
