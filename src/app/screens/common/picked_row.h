#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
}

// The row a picker returned: its code, its label and every field's value.
struct PickedRow {
    QString code;
    QString label;
    QHash<QString, QVariant> values; // by upper-case field name
    QVariant value(const QString& field) const { return values.value(field.toUpper()); }
};

// The current row of a dataset as a picker returns it.
PickedRow pickedRow(const db::Dataset& rows, const QString& codeColumn, const QString& labelColumn);
