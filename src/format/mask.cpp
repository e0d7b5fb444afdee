#include "format/mask.h"

#include <charconv>
#include <cmath>

namespace format {

const QChar thousands(0x00A0);

namespace {

qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<qint64> roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 9)
        return std::nullopt;
    const double limit = 9.0e18 / double(power10(decimals));
    if (std::fabs(value) >= limit)
        return std::nullopt;
    // The shortest text that reads back as the value is the decimal the user typed or stored.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc())
        return std::nullopt;
    qint64 whole = 0;
    int fractionDigits = -1; // -1 while in the integer part
    bool roundUp = false;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.') {
            fractionDigits = 0;
            continue;
        }
        const int digit = *p - '0';
        if (fractionDigits >= decimals) {
            roundUp = digit >= 5; // the first dropped digit decides; a half goes away from zero
            break;
        }
        whole = whole * 10 + digit;
        if (fractionDigits >= 0)
            ++fractionDigits;
    }
    if (fractionDigits < 0)
        fractionDigits = 0;
    whole *= power10(decimals - fractionDigits);
    if (roundUp)
        ++whole;
    return value < 0 ? -whole : whole;
}

int maskDecimals(const QString& mask)
{
    const int point = int(mask.indexOf(u'.'));
    return point < 0 ? 0 : int(mask.size()) - point - 1;
}

QString formatScaled(qint64 scaled, int decimals, const QString& mask)
{
    const int point = int(mask.indexOf(u'.'));
    const QString integerPart = point < 0 ? mask : mask.left(point);
    const int wanted = maskDecimals(mask);
    // To the mask's decimals, halves away from zero.
    qint64 magnitude = scaled < 0 ? -scaled : scaled;
    if (wanted < decimals) {
        const qint64 drop = power10(decimals - wanted);
        magnitude = (magnitude + drop / 2) / drop;
    } else if (wanted > decimals) {
        magnitude *= power10(wanted - decimals);
    }
    const qint64 unit = power10(wanted);
    QString digits = QString::number(magnitude / unit);
    if (digits == QLatin1String("0") && !integerPart.contains(u'0'))
        digits.clear();
    // A space or a comma in the mask groups thousands; both read as the French reader expects.
    if (integerPart.contains(u' ') || integerPart.contains(u','))
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, thousands);
    QString text = magnitude != 0 && scaled < 0 ? QStringLiteral("-") + digits : digits;
    if (wanted > 0)
        text += u'.' + QString::number(magnitude % unit).rightJustified(wanted, u'0');
    return text;
}

QString formatMask(double value, const QString& mask)
{
    if (!std::isfinite(value))
        return QString();
    const int decimals = maskDecimals(mask);
    if (const auto scaled = roundDecimal(value, decimals))
        return formatScaled(*scaled, decimals, mask);
    // Beyond what a whole number holds: no amount gets here.
    return QString::number(value, 'f', decimals);
}

QString sheetFormat(const QString& mask)
{
    QString f = mask;
    f.replace(u' ', u',');
    return f;
}

} // namespace format
