#include "money/millimes.h"

#include "format/mask.h"

#include <cmath>

namespace money {

namespace {

// A thousand thousand million, far beyond any amount, far inside what a qint64 of millimes holds.
constexpr double largest = 1e15;

} // namespace

double truncateToThousandths(double value)
{
    // Thousandths rounded to nine places first: a value a hair below a whole number of
    // thousandths is that number, then the rest is cut.
    const double thousandths = std::round(value * 1000.0 * 1e6) / 1e6;
    return std::trunc(thousandths) / 1000.0;
}

std::optional<Millimes> Millimes::fromDouble(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= largest)
        return std::nullopt;
    const auto scaled = ::format::roundDecimal(amount, 3);
    if (!scaled)
        return std::nullopt;
    return Millimes(*scaled);
}

std::optional<Millimes> Millimes::parse(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    t.replace(QChar(0x2212), u'-'); // a typeset minus
    if (t.isEmpty())
        return std::nullopt;
    const int comma = int(t.count(u','));
    const int dot = int(t.count(u'.'));
    if (comma > 0 && dot > 0) {
        // "1,234.5" or "1.234,5": the last one is the decimal point.
        const bool commaDecimal = t.lastIndexOf(u',') > t.lastIndexOf(u'.');
        if ((commaDecimal ? comma : dot) != 1)
            return std::nullopt;
        t.remove(commaDecimal ? u'.' : u',');
        t.replace(u',', u'.');
    } else if (comma > 1) {
        t.remove(u','); // "1,234,567"
    } else {
        t.replace(u',', u'.');
    }
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok); // C locale: digits, point, sign, exponent
    if (!ok)
        return std::nullopt;
    return fromDouble(value);
}

Millimes Millimes::rounded(int decimals) const
{
    if (decimals >= 3)
        return *this;
    qint64 step = 1000;
    for (int i = 0; i < decimals; ++i)
        step /= 10;
    const qint64 magnitude = (std::llabs(value_) + step / 2) / step * step;
    return Millimes(value_ < 0 ? -magnitude : magnitude);
}

Millimes Millimes::times(double factor) const
{
    // The product of the two decimals, rounded once: 3 x 0.335 is 1.005, not 1.004999...
    return fromAmount(toDouble() * factor);
}

QString Millimes::format(const QString& mask) const
{
    return ::format::formatScaled(value_, 3, mask);
}

} // namespace money
