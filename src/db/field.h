#pragma once

#include "column.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {

class Dataset;

// One column of a dataset, reading and writing the dataset's current row.
class Field {
public:
    Field(Dataset& dataset, int index, const QString& name, FieldType type);

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int index() const { return index_; }

    // Characters a text column holds (0 = unlimited); a longer text is refused, never cut.
    // Characters are counted as the server counts them: an emoji is one.
    int size() const { return size_; }
    bool isRequired() const { return required_; }
    bool isKey() const { return key_; }
    bool isCalculated() const { return calculated_; }
    // Not written by the update statements: computed by the database, kept by another screen,
    // or not a column of the table.
    bool isReadOnly() const { return readOnly_; }
    const QString& displayFormat() const { return displayFormat_; }
    const QString& displayLabel() const { return label_.isEmpty() ? name_ : label_; }

    void setSize(int size) { size_ = size; }
    void setRequired(bool required) { required_ = required; }
    void setKey(bool key) { key_ = key; }
    void setCalculated(bool calculated) { calculated_ = calculated; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    void setDisplayLabel(const QString& label) { label_ = label; }

    // The value converted to this field's type and checked against what the column holds
    // (whole numbers in range, finite numbers, texts no longer than the column); throws db::Error
    // naming the field otherwise.
    QVariant accepted(const QVariant& value) const;
    static int characterCount(const QString& text);

    QVariant value() const;
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    bool isNull() const;

    QString asString() const;  // empty for null
    double asDouble() const;   // 0 for null
    int asInteger() const;     // 0 for null
    QDate asDate() const;
    QDateTime asDateTime() const;
    QString displayText() const { return displayText(value()); } // with the display format
    QString displayText(const QVariant& value) const;            // a value of this field, any row

private:
    friend class Dataset;
    Dataset& dataset_;
    int index_;
    QString name_;
    FieldType type_;
    int size_ = 0;
    bool required_ = false;
    bool key_ = false;
    bool calculated_ = false;
    bool readOnly_ = false;
    QString displayFormat_;
    QString label_;
};

} // namespace db
