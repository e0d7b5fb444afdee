// The consumption per 100 km that the truck screen shows for each daily report.
#include "truck_history.h"

#include <gtest/gtest.h>

TEST(Consumption, IsShownOnlyOverADistanceDriven)
{
    struct Case {
        double km;
        double litres;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {400, 120, 30.0}, // litres per 100 km
        {100, 0, 0.0},
        {0, 35, std::nullopt},    // same index before and after
        {-50, 35, std::nullopt},  // an index typed backwards
        {5e-324, 1e308, std::nullopt}, // no infinite figure
    };
    for (const Case& c : cases) {
        const std::optional<double> got = consumptionPer100(c.km, c.litres);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.km;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.km;
        }
    }
}
