// The rounding to significant digits without the general conversion, against
// the conversion that defines it.
#include "engine/format_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kelunor {
namespace {

std::string Text(const RoundedDecimal& r) {
    return (r.negative ? "-" : "") + std::string(r.d, static_cast<size_t>(r.count)) + "e" +
           std::to_string(r.exponent);
}

// Where a rounding is hard: exact ties in the last digit and their
// neighbours, values a step below a power of ten that round up into the next
// decade, the powers of ten themselves at every exponent, integers, and the
// edges of the range the shortcut takes; then random values over the range.
std::vector<double> Values() {
    std::vector<double> xs;
    for (int e = -300; e <= 300; ++e) {
        const double p = std::pow(10.0, e);
        for (double f : {1.0, 0.9999995, 0.99999999999999, 0.999999999999999, 1.0000005, 5.5, 1.25, 9.5})
            xs.push_back(f * p);
        xs.push_back(std::nextafter(p, 0.0));
        xs.push_back(std::nextafter(p, 1e308));
    }
    // Exact ties: an odd last digit followed by 5, at every number of digits.
    for (int digits = 1; digits <= 15; ++digits)
        for (double m : {1.0, 12.0, 123.0, 9.0, 99.0, 314159.0, 999999999999.0}) {
            const double tie = (m * 10 + 5) * std::pow(2.0, -digits);
            for (double x : {tie, (m * 10 + 5), (m * 10 + 5) / 8, 0.125, 2.5, 0.5, 1.5, 9.5})
                for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e308)}) xs.push_back(v);
        }
    for (double x : {1e15,
                     999999999999999.0,
                     999999500000000.0,
                     999999999999999.5,
                     9007199254740991.0,
                     9007199254740992.0,
                     1e-300,
                     1e300,
                     1.0000000000000002e-300,
                     9.999999999999999e299,
                     0.1,
                     0.2,
                     0.3,
                     2.675,
                     1.005,
                     1.0 / 3,
                     2.0 / 3,
                     123456.5,
                     1234565.0,
                     0.000123455})
        xs.push_back(x);
    std::mt19937_64 rng(18);
    for (int i = 0; i < 30000; ++i)
        xs.push_back(std::ldexp(std::uniform_real_distribution<double>(1, 2)(rng),
                                std::uniform_int_distribution<int>(-997, 996)(rng)));
    return xs;
}

TEST(RoundDecimal, ShortcutGivesTheDefinitionsDigits) {
    const std::vector<double> xs = Values();
    size_t asked = 0, answered = 0;
    for (int digits = 1; digits <= 15; ++digits) {
        for (double x : xs) {
            for (double v : {x, -x}) {
                RoundedDecimal fast, plain;
                RoundDecimalPlain(v, digits, plain);
                ++asked;
                ASSERT_EQ(DigitsWithoutTrailingZeros(plain), DigitsWithoutTrailingZerosPlain(plain))
                    << v << " to " << digits << " digits";
                if (!RoundDecimalFast(v, digits, fast)) continue;
                ++answered;
                ASSERT_EQ(Text(fast), Text(plain)) << v << " to " << digits << " digits";
            }
        }
    }
    // Declining is always right; the shortcut must still take nearly all.
    EXPECT_GT(answered, asked * 95 / 100);
}

// Every count of digits with its last digit other than '0' at every place
// (or none), with digits that are not '0' before it and bytes past the count
// that are no zeros, as a writer's leftovers would be.
TEST(RoundDecimal, TrailingZerosTakenAtOnceAsOneAtATime) {
    for (int count = 0; count <= 17; ++count) {
        for (int last = -1; last < count; ++last) {
            for (char filler : {'\0', '7', '0'}) {
                RoundedDecimal r;
                r.count = count;
                std::fill(std::begin(r.d), std::end(r.d), filler);
                for (int i = 0; i < count; ++i) r.d[i] = i < last ? static_cast<char>('1' + i % 9) : '0';
                if (last >= 0) r.d[last] = '9';
                ASSERT_EQ(DigitsWithoutTrailingZeros(r), DigitsWithoutTrailingZerosPlain(r))
                    << count << " digits, the last not 0 at " << last << ", filler " << int{filler};
            }
        }
    }
}

// Over every binary exponent of a double and beyond.
TEST(RoundDecimal, DecimalExponentOfAPowerOfTwo) {
    for (int k = -1100; k <= 1100; ++k)
        ASSERT_EQ(FloorLog10Pow2(k), static_cast<int>(std::floor(k * 0.30102999566398119521))) << k;
}

TEST(RoundDecimal, ShortcutDeclinesOutsideItsRange) {
    for (double v : {0.0, -0.0, 1e-301, 5e-324, 2.2250738585072014e-308, 1.0000000000000001e301,
                     1.7976931348623157e308, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        RoundedDecimal r;
        EXPECT_FALSE(RoundDecimalFast(v, 6, r)) << v;
    }
    RoundedDecimal r;
    EXPECT_FALSE(RoundDecimalFast(1.5, 16, r));
    EXPECT_FALSE(RoundDecimalFast(1.5, 0, r));
}

}  // namespace
}  // namespace kelunor
