/*
 * A Field reads and writes one column of its dataset's current row by index, leaving the storage
 * to the dataset, and turns stored values into text for reading and display. accepted() is the
 * check a value passes before it is stored: convertTo gives the field's type, then the integer
 * range and the column's text length are enforced.
 */
#include "field.h"

#include "dataset.h"
#include "error.h"
#include "format/mask.h"

#include <cmath>

namespace db {

Field::Field(Dataset& dataset, int index, const QString& name, FieldType type)
    : dataset_(dataset), index_(index), name_(name), type_(type)
{
}

int Field::characterCount(const QString& text)
{
    int n = 0;
    // Counts UTF-16 code points: a surrogate pair advances i twice but n once, so an 'a' followed
    // by an emoji (three UTF-16 units) counts 2; a lone surrogate counts as one.
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QVariant Field::accepted(const QVariant& value) const
{
    QVariant v = convertTo(type_, value, displayLabel());
    if (v.isNull())
        return v;
    if (type_ == FieldType::Integer) {
        // Every whole-number column of the schema is a 32-bit INTEGER.
        const qlonglong n = v.toLongLong();
        // convertTo hands back a qlonglong, so a text such as 3000000000 converts fine and is
        // refused only here.
        if (n < INT_MIN || n > INT_MAX)
            throw Error(QStringLiteral("Le nombre %1 est trop grand pour le champ %2.").arg(n).arg(displayLabel()));
        return int(n);
    }
    if (type_ == FieldType::String && size_ > 0) {
        QString text = v.toString();
        int count = characterCount(text);
        // Blanks past the end carry nothing: dropped, as the server drops them.
        while (count > size_ && text.endsWith(u' ')) {
            text.chop(1);
            --count;
        }
        v = text;
        // Blanks are chopped only while the text is too long, so inner blanks stay: with size 3,
        // "abc  " becomes "abc", while "abcd " becomes "abcd" and is refused with 4 given.
        if (count > size_)
            throw Error(QStringLiteral("Le champ %1 contient au plus %2 caractères (%3 donnés).")
                            .arg(displayLabel())
                            .arg(size_)
                            .arg(count));
    }
    return v;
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
    // A double is rounded half away from zero, 2.5 giving 3, rather than truncated.
    return v.typeId() == QMetaType::Double ? int(std::lround(v.toDouble())) : v.toInt();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    // A date column reads back as a QDateTime when its stored time is not midnight, so the day is
    // taken from it.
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
