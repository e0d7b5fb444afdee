#include "row_source.h"

namespace reports {

void ColumnIndex::add(const QString& name, int position)
{
    byName_.insert(name.toUpper(), position);
}

int ColumnIndex::find(const QString& column) const
{
    for (const auto& [name, position] : recent_)
        if (name.constData() == column.constData() && name.size() == column.size())
            return position;
    // Names are mostly asked in upper case already: no copy then.
    auto it = byName_.constFind(column);
    if (it == byName_.constEnd())
        it = byName_.constFind(column.toUpper());
    const int position = it == byName_.constEnd() ? -1 : *it;
    // A name made afresh on every row (from a plain literal) has a new address each time: only the
    // first few names are kept, so that those never make the scan long.
    if (recent_.size() < 16 && !column.isEmpty())
        recent_.push_back({column, position});
    return position;
}

MemorySource::MemorySource(QStringList columns)
{
    for (int i = 0; i < columns.size(); ++i)
        index_.add(columns.at(i), i);
}

void MemorySource::addRow(std::vector<QVariant> values)
{
    rows_.push_back(std::move(values));
}

QVariant MemorySource::value(int row, const QString& column) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    const int at = index_.find(column);
    if (at < 0 || at >= int(rows_[row].size()))
        return QVariant();
    return rows_[row][at];
}

} // namespace reports
