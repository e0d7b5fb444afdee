#pragma once

#include "db/dataset_model.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace db {
class Dataset;
}

// "Export Excel": the rows of the clients list as a spreadsheet, under the grid's column titles,
// numbers and dates kept as such. False with the reason when the file cannot be written.
bool writeClientSheet(db::Dataset& clients, const QList<db::DatasetModel::Column>& columns, const QString& path,
                      QString* error = nullptr);

// Shows a written spreadsheet; by default the desktop's own application opens it. False when
// nothing could open it. Tests put their own here so that nothing is launched. Returns the one
// replaced.
using SheetOpener = std::function<bool(const QString& path)>;
SheetOpener setSheetOpener(SheetOpener opener);

// The folder the exports go to: the user's documents folder (created if need be), else home.
QString exportFolder();

// Writes the list into a new file of the export folder, has the desktop open it and tells the
// user where it is. Returns the file, or an empty text after reporting why it failed.
QString exportClientList(db::Dataset& clients, const QList<db::DatasetModel::Column>& columns,
                         QWidget* parent = nullptr);
