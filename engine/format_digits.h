// A double rounded to a number of significant decimal digits, as the digits
// and the decimal exponent: the first step of writing a number for people.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kelunor {

struct RoundedDecimal {
    bool negative = false;
    int count = 0;  // digits in d, the trailing zeros included
    // '0'..'9', d[0] not '0' unless the value is zero; the room past the
    // digits lets a writer copy them in blocks of 16.
    char d[32] = {};
    int exponent = 0;  // of d[0]
};

// The definition: std::to_chars in scientific form with digits - 1 digits
// after the point, which rounds the exact binary value correctly (a tie to
// even). digits is 1..17.
void RoundDecimalPlain(double x, int digits, RoundedDecimal& out);

// The same digits and exponent without the general conversion, for
// 1e-300 <= |x| <= 1e300 and digits 1..15 (in doubles for up to 12 digits
// within 1e-200..1e200, else in extended precision); false where it cannot
// be sure (a value within a thousandth of a unit of the last digit from a
// tie, and any other value or digits), and then out is to be taken from
// RoundDecimalPlain.
bool RoundDecimalFast(double x, int digits, RoundedDecimal& out);

// The digits of r up to its last one that is not '0', at least one: the
// digits a number is written with. The definition looks at them one at a
// time from the end; the other takes sixteen at once, without a branch per
// digit (how many zeros end a number is as good as random).
int DigitsWithoutTrailingZerosPlain(const RoundedDecimal& r);

namespace detail {

inline constexpr uint64_t DigitOnes = 0x0101010101010101;
inline constexpr uint64_t DigitHighs = DigitOnes * 0x80;

// The bytes of w that are not '0', as their high bits: a byte other than
// '0' leaves a value of 1 or more after the exclusive or, and the sum of its
// low seven bits with 0x7F, or its own high bit, sets its high bit without
// a carry into the next byte.
inline uint64_t NotZeroDigits(uint64_t w) {
    const uint64_t v = w ^ (DigitOnes * '0');
    return (((v & ~DigitHighs) + ~DigitHighs) | v) & DigitHighs;
}

// The lowest k bytes of a word (k from 0 to 8).
inline uint64_t LowBytes(int k) { return k == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * k); }

}  // namespace detail

// Inline, as every number written asks it.
inline int DigitsWithoutTrailingZeros(const RoundedDecimal& r) {
    const int n = r.count;
    if (std::endian::native != std::endian::little || n < 1 || n > 16)
        return DigitsWithoutTrailingZerosPlain(r);
    uint64_t low, high;
    std::memcpy(&low, r.d, sizeof low);
    std::memcpy(&high, r.d + 8, sizeof high);
    // The bytes past the count are no digits.
    const uint64_t lowKept = detail::NotZeroDigits(low) & detail::LowBytes(n < 8 ? n : 8);
    const uint64_t highKept = detail::NotZeroDigits(high) & detail::LowBytes(n > 8 ? n - 8 : 0);
    if (highKept) return 8 + (63 - std::countl_zero(highKept)) / 8 + 1;
    if (lowKept) return (63 - std::countl_zero(lowKept)) / 8 + 1;
    return 1;
}

// floor(k * log10(2)) for |k| <= 1100, by one multiplication: the decimal
// exponent of 2^k.
constexpr int FloorLog10Pow2(int k) { return (k * 78913) >> 18; }

}  // namespace kelunor
