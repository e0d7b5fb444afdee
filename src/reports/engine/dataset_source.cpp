/*
 * Wraps a db::Dataset as a RowSource, fetching every row up front and indexing its column names
 * once; scalar reads one numeric result.
 */
#include "dataset_source.h"

#include "db/dataset.h"

namespace reports {

DatasetSource::DatasetSource(db::Dataset& dataset) : dataset_(dataset)
{
    if (!dataset_.isOpen())
        dataset_.open();
    // Fetching everything first makes rowCount the full count, not the rows fetched so far.
    dataset_.fetchAll();
    for (int i = 0; i < dataset_.fieldCount(); ++i)
        index_.add(dataset_.field(i).name(), i);
}

int DatasetSource::rowCount() const
{
    return dataset_.rowCount();
}

QVariant DatasetSource::value(int row, const QString& column) const
{
    const int at = index_.find(column);
    // An unknown column or a row out of range gives a null QVariant instead of failing.
    if (at < 0 || row < 0 || row >= dataset_.rowCount())
        return QVariant();
    return dataset_.value(row, at);
}

double scalar(db::Connection& connection, const QString& sql, const QueryParams& params)
{
    db::Dataset q(connection, QStringLiteral("QueryScalar"));
    q.setSql(sql);
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.open();
    // No row gives 0.
    return q.isEmpty() ? 0 : q.field(0).asDouble();
}

} // namespace reports
