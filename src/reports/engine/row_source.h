#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace reports {

// The rows a report runs over. The engine reads them only through this.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // Null when the column is absent.
    virtual QVariant value(int row, const QString& column) const = 0;
};

// Column names to positions, case-insensitive. A report asks for the same few names on every
// row through the same strings: those are found by their text's address, without hashing.
class ColumnIndex {
public:
    void add(const QString& name, int position);
    int find(const QString& column) const; // -1 when absent

private:
    QHash<QString, int> byName_; // upper-case names
    // Names as asked, holding their text so that its address stays theirs.
    mutable std::vector<std::pair<QString, int>> recent_;
};

// Rows held in memory: for computed lists and for the tests.
class MemorySource : public RowSource {
public:
    explicit MemorySource(QStringList columns);

    void addRow(std::vector<QVariant> values); // in the order of the columns
    void reserve(int rows) { rows_.reserve(rows); }

    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& column) const override;

private:
    ColumnIndex index_;
    std::vector<std::vector<QVariant>> rows_;
};

} // namespace reports
