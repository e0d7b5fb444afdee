#include "field.h"

#include "dataset.h"
#include "format/mask.h"

#include <cmath>

namespace db {

Field::Field(Dataset& dataset, int index, const QString& name, FieldType type)
    : dataset_(dataset), index_(index), name_(name), type_(type)
{
}

QVariant Field::value() const
{
    return dataset_.fieldValue(index_);
}

void Field::setValue(const QVariant& value)
{
    dataset_.setFieldValue(index_, value);
}

bool Field::isNull() const
{
    return value().isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

double Field::asDouble() const
{
    return value().toDouble();
}

int Field::asInteger() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::Double ? int(std::lround(v.toDouble())) : v.toInt();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

QDateTime Field::asDateTime() const
{
    return value().toDateTime();
}

QString Field::displayText(const QVariant& v) const
{
    if (v.isNull())
        return {};
    if (!displayFormat_.isEmpty() && (type_ == FieldType::Float || type_ == FieldType::Integer))
        return format::formatMask(v.toDouble(), displayFormat_);
    if (type_ == FieldType::Date && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace db
