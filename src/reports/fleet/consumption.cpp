/*
 * Gives litres per 100 km, or none when the distance or the resulting figure is unusable.
 */
#include "consumption.h"

#include <cmath>

std::optional<double> consumptionPer100(double km, double litres)
{
    if (!(km > 0) || !std::isfinite(km))
        return std::nullopt;
    const double figure = litres / km * 100.0;
    return std::isfinite(figure) ? std::optional<double>(figure) : std::nullopt;
}
