#include "field.h"

#include "dataset.h"

#include <QLocale>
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
        return formatNumber(v.toDouble(), displayFormat_);
    if (type_ == FieldType::Date && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString formatNumber(double value, const QString& mask)
{
    const int point = mask.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    const QString integerPart = point < 0 ? mask : mask.left(point);
    QChar separator;
    if (integerPart.contains(u' '))
        separator = u' ';
    else if (integerPart.contains(u','))
        separator = u',';

    // Half away from zero on the decimal value the user sees, not on its binary approximation.
    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(value * factor + (value >= 0 ? 1e-7 : -1e-7)) / factor;
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    QString digits = point < 0 ? text : text.left(text.indexOf(u'.'));
    const QString fraction = point < 0 ? QString() : text.mid(text.indexOf(u'.'));
    if (!separator.isNull()) {
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, separator);
    }
    const bool negative = rounded != 0 && value < 0;
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

} // namespace db
