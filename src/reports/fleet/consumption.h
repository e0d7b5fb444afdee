#pragma once

#include <optional>

// Litres per 100 km over a distance; none when the distance is nil or negative (an index typed
// backwards): a figure there would only mislead, and never an infinite one. The truck's history,
// the daily report's screen and its print all show this one figure.
std::optional<double> consumptionPer100(double km, double litres);
