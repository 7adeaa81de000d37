/*
 * Checks the texts the engine writes for numbers, kinds of quantity and default units. Expected
 * texts come from fixed tables, from a second rendering built on std::to_chars, and from feeding
 * the text back through EvaluateExpression and comparing values. FormatNumber takes its digits and
 * notation from the globals SigDigits and SciFormat, so a test sets both before calling it. The
 * unit and type tests start from the fixture's tables and change them as they go, so their later
 * checks depend on the defaults set just before.
 */
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

class FormatTest : public EngineTest {};

// The text in fixed is what is expected with SciFormat off, which still has an exponent for very
// large or small values, with a capital E; sci has a small e and keeps its point even with no
// digits after it.
struct NumberCase {
    double x;
    int digits;
    const char* fixed;
    const char* sci;
};

TEST_F(FormatTest, FormatNumber) {
    // Digits dropped before the point become zeros: 1234.5678 to 2 digits is 1200. At the top of
    // the range, rounding up would overflow, so 1.76e308 to 2 digits is expected as 1.7E308 and
    // not 1.8E308.
    const NumberCase cases[] = {
        {1234.5678, 6, "1234.57", "1.23457e3"},
        {0.000123456789, 6, "0.000123457", "1.23457e-4"},
        {0.0000123456789, 6, "1.23457E-5", "1.23457e-5"},
        {1000, 6, "1000", "1.e3"},
        {2.5, 6, "2.5", "2.5e0"},
        {1.5e20, 6, "1.5E20", "1.5e20"},
        {1234.5678, 2, "1200", "1.2e3"},
        {-1234.5678, 2, "-1200", "-1.2e3"},
        {2, 3, "2", "2.e0"},
        {0, 6, "0", "0.e0"},
        {-0.0, 6, "0", "0.e0"},
        {0.5, 6, "0.5", "5.e-1"},
        {1.76e308, 2, "1.7E308", "1.7e308"},
        {-1.7976931348623157e308, 15, "-1.79769313486231E308", "-1.79769313486231e308"},
        {123456789012345678.0, 15, "1.23456789012346E17", "1.23456789012346e17"},
    };
    for (const NumberCase& c : cases) {
        SigDigits = static_cast<int16_t>(c.digits);
        SciFormat = false;
        EXPECT_EQ(FormatNumber(c.x), c.fixed) << c.x;
        SciFormat = true;
        EXPECT_EQ(FormatNumber(c.x), c.sci) << c.x;
    }
}

// Every number written reads back, lower-cased, as the value it was rounded to.
TEST_F(FormatTest, WrittenNumbersReadBack) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> expo(-300, 300);
    for (int i = 0; i < 20000; ++i) {
        // The first 200 values lie just under the largest double, where rounding up can overflow;
        // the rest spread over the decades from 1e-300 to 1e300.
        double x = i < 200 ? std::nextafter(1.7976931348623157e308, 0.0) - i * 1e292
                           : mant(rng) * std::pow(10.0, expo(rng));
        if (rng() & 1) x = -x;
        // Digits run from 2 to 15 and the notation flips after each run of 14, so 28 successive
        // values cover every pairing.
        SigDigits = static_cast<int16_t>(2 + i % 14);
        SciFormat = (i / 14) % 2 == 1;
        std::string text = FormatNumber(x);
        // The evaluator refuses capitals, so "1.5E20" must become "1.5e20" first. The cast keeps
        // the argument in the range tolower accepts.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const Evaluation e = EvaluateExpression(text, LevelSum);
        ASSERT_EQ(e.code, ErrNone) << text;
        char buf[64];
        // The precision counts digits after the point, hence one less than SigDigits.
        auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, SigDigits - 1).ptr;
        double rounded = 0;
        // Near the top the rounded decimal can exceed a double, as 1.79e308 to 2 digits gives
        // 1.8e308. There is then no value to compare with, but the text has already had to
        // evaluate without error.
        if (std::from_chars(buf, end, rounded).ec != std::errc())
            continue;  // no nearer value of those digits
        EXPECT_EQ(e.value, rounded) << text << " from " << x;
    }
}

// FormatNumber as its definition reads: round by writing the mantissa with
// SigDigits digits and reading it back, then write the rounded value in
// scientific notation without trailing zeros, or in general notation.
std::string FormatByDefinition(double x) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, SigDigits - 1).ptr;
    double r = 0;
    std::from_chars(buf, end, r);
    // Turns negative zero into plain zero, so that no "-0" is written.
    if (r == 0) r = 0;
    // from_chars accepts no leading plus, so "e+20" is read from the 2 but "e-05" from the minus.
    // Zeros are stripped only after a point and the stripping stops there: "1.00000" becomes "1.",
    // which gives "1.e3".
    auto split = [](std::string t, std::string& mantissa, int& exponent) {
        const size_t e = t.find('e');
        mantissa = t.substr(0, e);
        std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);
        if (mantissa.find('.') != std::string::npos)
            while (mantissa.back() == '0') mantissa.pop_back();
    };
    std::string mantissa;
    int exponent = 0;
    if (SciFormat) {
        end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::scientific, SigDigits - 1).ptr;
        split(std::string(buf, end), mantissa, exponent);
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        return mantissa + "e" + std::to_string(exponent);
    }
    // The rounded value decides, not x: 999999999999999 to 6 digits rounds to 1e15 and is written
    // "1E15". Zero is kept out of this branch, being below 1e-4.
    if (r != 0 && (std::fabs(r) >= 1e15 || std::fabs(r) < 1e-4)) {
        end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::scientific).ptr;
        split(std::string(buf, end), mantissa, exponent);
        return mantissa + "E" + std::to_string(exponent);
    }
    // With no precision given, to_chars writes the shortest digits that read back as r, so 1200
    // gets no point or trailing zeros.
    end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

// Random values over the whole range, and the places where the text changes
// form: powers of ten and their neighbours (rounding up into the next
// decade), the switch-overs at 1e15 and 1e-4, halves in the last digit,
// integers, and the edges of the normal range.
TEST_F(FormatTest, FormatNumberAgreesWithItsDefinition) {
    std::mt19937_64 rng(5);
    std::vector<double> xs;
    // Stops at 307 so that the largest product, 9.5e307, is still finite.
    for (int e = -307; e <= 307; ++e) {
        const double p = std::pow(10.0, e);
        for (double f : {1.0, 0.9999995, 0.99999999999999, 1.0000005, 5.5, 1.25, 9.5}) xs.push_back(f * p);
        xs.push_back(std::nextafter(p, 0.0));
        xs.push_back(std::nextafter(p, 1e308));
    }
    for (double x : {1e15, 999999999999999.0, 999999500000000.0, 1e-4, 9.99995e-5, 0.0001000004, 123456789.0,
                     1e-300, 1e300, 2.2250738585072014e-308, 3.5, 0.1, 2.675, 1.005, 123456789012345.6,
                     12345678901234.5, 100000000000000.0, 0.000123456789012345, 0.0})
        xs.push_back(x);
    // Exact ties in the last digit kept, at every length of the integer part.
    for (double tie = 0.5; tie < 1e16; tie = tie * 10 + 5)
        for (double v : {tie, tie / 8, std::nextafter(tie, 0.0), std::nextafter(tie, 1e308)}) xs.push_back(v);
    // Drawing the binary exponent evenly gives small and large magnitudes equal weight; a uniform
    // draw over the values would almost never give a small one.
    for (int i = 0; i < 20000; ++i)
        xs.push_back(std::ldexp(std::uniform_real_distribution<double>(1, 2)(rng),
                                std::uniform_int_distribution<int>(-1022, 1020)(rng)));
    for (int digits = 2; digits <= 15; ++digits) {
        SigDigits = static_cast<int16_t>(digits);
        for (bool sci : {false, true}) {
            SciFormat = sci;
            for (double x : xs)
                for (double v : {x, -x}) {
                    // Negating the 0.0 in the list also tests negative zero.
                    const std::string text = FormatNumber(v);
                    ASSERT_EQ(text, FormatByDefinition(v)) << v << " " << digits;
                    ASSERT_LE(text.size(), static_cast<size_t>(NumberTextMax)) << text;
                }
        }
    }
}

// Area is added so that {4} can be named as its square and {-2, 1} as mass per area. The name
// "volume" is expected although no such type is in the tables.
TEST_F(FormatTest, TypeNameForRules) {
    Type("area", Dims({2}));
    const struct {
        DimVector d;
        const char* name;
    } cases[] = {
        {Dims({1}), "length"},
        {Dims({0, 0, -1}), "inverse time"},
        {Dims({0, 2}), "squared mass"},
        {Dims({0, 0, 3}), "cubed time"},
        {Dims({1, 0, -2}), "rate of velocity change"},
        {Dims({2, 0, -2}), "squared velocity"},
        {Dims({0, 1, -2}), "acceleration of mass"},
        {Dims({-1, 1}), "mass per length"},
        {Dims({-2, 1}), "mass per area"},
        {Dims({-3, 1}), "mass per volume"},
        {Dims({1, -1}), "length per mass"},
        {Dims({1, -1, -1}), "velocity per mass"},
        {Dims({5, 5, 5}), "unknown kind"},
        {Dims({-1}), "inverse length"},
        {Dims({4}), "squared area"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeNameFor(c.d), c.name) << c.name;
    // With the types gone, even a plain length has no name.
    ResetEngine();
    Fund("m");
    EXPECT_EQ(TypeNameFor(Dims({1})), "unknown kind");
}

TEST_F(FormatTest, DefaultUnitTextReadsBackAsItsFactor) {
    const struct {
        DimVector d;
        const char* text;
    } composed[] = {
        {Dims({2, 1, -3}), " m^2 kg s^-3"},
        {Dims({0, 0, -1}), " s^-1"},
        {Dims({1, 0, -1}), " m s^-1"},  // velocity has a type but no default of its own
    };
    // Each part is led by a blank and an exponent of 1 is not written.
    for (const auto& c : composed) {
        const UnitText u = DefaultUnitText(c.d);
        EXPECT_EQ(u.text, c.text);
        EXPECT_EQ(u.factor, 1);
    }
    EXPECT_EQ(DefaultUnitText(ZeroDims).text, "  ");
    // The factor follows the exponent: km^2 stands for 1000^2 = 1e6 of the base unit.
    SetDefaultUnit("km", 1000, Dims({1}), true);
    EXPECT_EQ(DefaultUnitText(Dims({2, 1, -3})).text, " km^2 kg s^-3");
    EXPECT_EQ(DefaultUnitText(Dims({2, 1, -3})).factor, 1e6);
    // A default that is not a single word is grouped.
    SetDefaultUnit("2 ft", 0.6096, Dims({1}), true);
    // Without the parentheses an exponent would bind to the last word alone: "2 ft^2" is 2 square
    // feet, "(2 ft)^2" is 4.
    SetDefaultUnit("60 s", 60, Dims({0, 0, 1}), true);
    EXPECT_EQ(DefaultUnitText(Dims({2, 0, 1})).text, " (2 ft)^2 (60 s)");
    std::mt19937 rng(3);
    for (int i = 0; i < 500; ++i) {
        // Exponents from -4 to 4, with the grouped defaults for length and time still in force.
        const DimVector d = Dims({int(rng() % 9) - 4, int(rng() % 9) - 4, int(rng() % 9) - 4});
        if (DimsEqual(d, ZeroDims)) continue;  // its text is blanks: no unit at all
        const UnitText u = DefaultUnitText(d);
        const Evaluation e = EvaluateExpression(u.text, LevelSum);
        ASSERT_EQ(e.code, ErrNone) << u.text;
        EXPECT_TRUE(DimsEqual(e.dims, d)) << u.text;
        // Compared as a ratio because the factors differ by many powers of ten: 60^4 is about
        // 1.3e7 and 60^-4 about 7.7e-8.
        EXPECT_NEAR(e.value / u.factor, 1.0, 1e-12) << u.text;
    }
}

TEST_F(FormatTest, MissingFundamentalDefaultIsAnInternalError) {
    ResetEngine();
    // Claims one fundamental unit while the emptied tables hold no default for it, so composing a
    // text for {2} finds nothing to write.
    FundCount = 1;
    host.expectBox = true;
    EXPECT_THROW(DefaultUnitText(Dims({2})), ProgramEnded);
    EXPECT_EQ(host.lastText, "Bug in prog.  Go find Vorlen!!!");
}

}  // namespace
}  // namespace kelunor::test
