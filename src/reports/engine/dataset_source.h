#pragma once

#include "row_source.h"

#include <QHash>
#include <QList>
#include <utility>

namespace db {
class Connection;
class Dataset;
}

namespace reports {

// The rows of an open dataset; fetches them all at once, as a report reads to the end anyway.
class DatasetSource : public RowSource {
public:
    explicit DatasetSource(db::Dataset& dataset);

    int rowCount() const override;
    QVariant value(int row, const QString& column) const override;

private:
    db::Dataset& dataset_;
    ColumnIndex index_;
};

using QueryParams = QList<std::pair<QString, QVariant>>;

// The first value of a one-row select (a sum, a count), 0 when there is no row or it is null:
// the opening figures a report prints above its rows.
double scalar(db::Connection& connection, const QString& sql, const QueryParams& params);

} // namespace reports
