#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace money {

// An amount of money as a whole number of millimes (thousandths of the main unit). Sums and
// comparisons are exact; a double enters through fromDouble, rounded once.
class Millimes {
public:
    constexpr Millimes() = default;
    static constexpr Millimes of(qint64 millimes) { return Millimes(millimes); }

    // Rounded to the thousandth, halves away from zero on the decimal value (1.005 stays
    // 1.005, 2.0005 gives 2.001). Nothing when not finite or beyond a thousand thousand million.
    static std::optional<Millimes> fromDouble(double amount);
    // For values known to be amounts (database columns): NaN and the out-of-range give zero.
    static Millimes fromAmount(double amount) { return fromDouble(amount).value_or(Millimes()); }
    // As typed: "1234.5", "1234,5", "1 234,500", "1,234.500", "-3", "1e3". More than three
    // decimals are rounded as fromDouble rounds. Nothing when the text is not an amount.
    static std::optional<Millimes> parse(const QString& text);

    constexpr qint64 millimes() const { return value_; }
    double toDouble() const { return double(value_) / 1000.0; }
    constexpr qint64 units() const { return value_ / 1000; }      // toward zero
    constexpr int fraction() const { return int(value_ % 1000); } // the millimes left, signed

    // To 0, 1, 2 or 3 decimals, halves away from zero.
    Millimes rounded(int decimals) const;
    // A price times a quantity, rounded once to the millime.
    Millimes times(double factor) const;

    // With a report mask ("# ##0.000", "#,##0.000", "#0.00", "0"); "1 234.500" by default.
    QString format(const QString& mask = QStringLiteral("# ##0.000")) const;

    constexpr Millimes operator-() const { return Millimes(-value_); }
    constexpr Millimes operator+(Millimes o) const { return Millimes(value_ + o.value_); }
    constexpr Millimes operator-(Millimes o) const { return Millimes(value_ - o.value_); }
    constexpr Millimes& operator+=(Millimes o) { value_ += o.value_; return *this; }
    constexpr Millimes& operator-=(Millimes o) { value_ -= o.value_; return *this; }
    constexpr auto operator<=>(const Millimes&) const = default;
    constexpr bool isZero() const { return value_ == 0; }

private:
    constexpr explicit Millimes(qint64 v) : value_(v) {}
    qint64 value_ = 0;
};

// A price cut to three decimals, toward zero and not rounded: 12.3456 gives 12.345. The cut
// allows for binary rounding, so a price typed 1.005 (held as 1.00499999...) stays 1.005.
double truncateToThousandths(double value);

} // namespace money
