#pragma once

#include "row_source.h"

#include <QHash>

namespace db {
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

} // namespace reports
