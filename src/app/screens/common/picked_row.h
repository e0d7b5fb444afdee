#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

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

namespace db {
class Connection;
}

// The row of a table whose code is the typed one, case and surrounding blanks ignored, as a picker
// would return it; nothing when the text is empty or no row has it.
std::optional<PickedRow> findByCode(db::Connection& connection, const QString& table, const QString& codeColumn,
                                    const QString& labelColumn, const QString& typed);
