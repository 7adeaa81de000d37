#include "calc/temperature.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace kelunor::test {
namespace {

TEST(TemperatureText, WhichTextsAreTemperatures) {
    for (const char* text : {"", "-", ".", "1.2.3", "1-2", "--1", "-.", "+1", "1e3", " 1", "\xC2\xB0"}) {
        EXPECT_FALSE(IsTemperatureNumber(text)) << text;
        EXPECT_FALSE(ReadTemperature(text)) << text;
    }
    for (const char* text : {"0", "-0", ".5", "5.", "-12.75"}) EXPECT_TRUE(IsTemperatureNumber(text)) << text;
    EXPECT_EQ(ReadTemperature("-12.75"), -12.75);
    EXPECT_EQ(ReadTemperature(".5"), 0.5);
    // Beyond the range of a double: not a temperature yet.
    EXPECT_FALSE(ReadTemperature("1" + std::string(400, '0')));
}

TEST(TemperatureText, DecimalPlacesOfTheTypedNumberWithinRange) {
    const std::pair<const char*, int> cases[] = {{"100", 0},    {"100.", 0},         {"0.0", 1},
                                                 {"491.67", 2}, {"100.12345678", 5}, {"-.5", 1}};
    for (const auto& [text, places] : cases) EXPECT_EQ(TypedDecimalPlaces(text), places) << text;
    EXPECT_EQ(ClampTemperaturePlaces(-1), 0);
    EXPECT_EQ(ClampTemperaturePlaces(3), 3);
    EXPECT_EQ(ClampTemperaturePlaces(7), MaxTemperaturePlaces);
}

TEST(TemperatureText, FormatKeepsDecimalPlacesWithinRange) {
    struct Case {
        int places;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, 32, "32."},
        {0, 491.67, "492."},
        {-1, 2.5, "3."},
        {7, 1.234567, "1.23457"},
        {2, -0.004, "0.00"},
        {3, 9.9996, "10.000"},
        {1, 1e20, "100000000000000000000.0"},
        {0, -459.67, "-460."},
        // 273.15 lies just below its decimal as a double, and rounds up on paper.
        {1, 273.15, "273.2"},
        {1, -0.04, "0.0"},
        {2, 0.5e-10, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTemperature(c.value, c.places), c.text) << c.value;
    EXPECT_EQ(FormatTemperature(INFINITY, 2), "");
    EXPECT_EQ(FormatTemperature(NAN, 0), "");
}

TEST(TemperatureText, EveryScaleConvertsIntoTheOtherThree) {
    using enum TemperatureScale;
    struct Case {
        TemperatureScale from;
        double v;
        std::array<double, 4> cfkr;
    };
    const Case cases[] = {
        {Celsius, 100, {100, 212, 373.15, 671.67}},
        {Fahrenheit, -40, {-40, -40, 233.15, 419.67}},
        {Kelvin, 0, {-273.15, -459.67, 0, 0}},
        {Rankine, 491.67, {0, 32, 273.15, 491.67}},
    };
    for (const Case& c : cases) {
        const std::array<double, 4> got = ConvertTemperature(c.from, c.v);
        EXPECT_EQ(got[static_cast<size_t>(c.from)], c.v);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.cfkr[i], 1e-9) << c.v << " scale " << i;
    }
}

}  // namespace
}  // namespace kelunor::test
