#include "row_source.h"

namespace reports {

MemorySource::MemorySource(QStringList columns)
{
    for (int i = 0; i < columns.size(); ++i)
        index_.insert(columns.at(i).toUpper(), i);
}

void MemorySource::addRow(std::vector<QVariant> values)
{
    rows_.push_back(std::move(values));
}

QVariant MemorySource::value(int row, const QString& column) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    const auto it = index_.constFind(column.toUpper());
    if (it == index_.constEnd() || *it >= int(rows_[row].size()))
        return QVariant();
    return rows_[row][*it];
}

} // namespace reports
