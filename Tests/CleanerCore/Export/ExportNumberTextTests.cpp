/*
 * Pins down how a double becomes export text: the fewest digits that still read back as the same
 * value, with a fraction or an exponent present for finite numbers. The first test compares exact
 * texts, the second converts back.
 */
#include "CleanerCore/Export/ExportNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using CleanerCore::shortestNumberText;

TEST(ExportNumberText, WritesTheShortestFormWithAFractionOrAnExponent)
{
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation reaches down to 0.0001 and up to 2^53; the next double above that already
    // takes an exponent. Comparing texts also covers what == cannot: -0.0 equals 0.0, and a NaN
    // equals nothing.
    const Case cases[] = {
        {1.0, "1.0"},
        {0.25, "0.25"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {100000.0, "100000.0"},
        {1e-05, "1e-05"},
        {1.5e-05, "1.5e-05"},
        {1e+16, "1e+16"},
        {1.25e+300, "1.25e+300"},
        {5e-324, "5e-324"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {1e15, "1000000000000000.0"},
        {9007199254740992.0, "9007199254740992.0"},  // 2^53 is still written out
        {9007199254740994.0, "9.007199254740994e+15"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {std::numeric_limits<double>::signaling_NaN(), "snan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortestNumberText(c.value), c.text) << c.text;
}

// Uses exact equality on purpose, since a single lost digit would change the value.
TEST(ExportNumberText, ReadsBackAsTheSameValue)
{
    for (const double value : {1.0 / 3.0, 2.0 / 3.0 * 1e-7, 123456789.123, 6.02214076e23, 0.000123456789})
        EXPECT_EQ(std::stod(shortestNumberText(value)), value);
}
