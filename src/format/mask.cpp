#include "format/mask.h"

#include <cmath>

namespace format {

QString formatMask(double value, const QString& mask)
{
    if (!std::isfinite(value))
        return QString();
    const int point = mask.indexOf(u'.');
    const QString integerPart = point < 0 ? mask : mask.left(point);
    const QString fractionPart = point < 0 ? QString() : mask.mid(point + 1);
    const int decimals = int(fractionPart.size());
    QChar separator;
    if (integerPart.contains(u' '))
        separator = u' ';
    else if (integerPart.contains(u','))
        separator = u',';

    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(value * factor + (value >= 0 ? 1e-7 : -1e-7)) / factor;
    const QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const int dot = text.indexOf(u'.');
    QString digits = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot);
    if (digits == QLatin1String("0") && !integerPart.contains(u'0'))
        digits.clear();
    if (!separator.isNull()) {
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, separator);
    }
    const bool negative = rounded != 0 && value < 0;
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

QString sheetFormat(const QString& mask)
{
    QString f = mask;
    f.replace(u' ', u',');
    return f;
}

} // namespace format
