// A double rounded to a number of significant decimal digits, as the digits
// and the decimal exponent: the first step of writing a number for people.
#pragma once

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
// 1e-300 <= |x| <= 1e300 and digits 1..15; false where it cannot be sure (a
// value within a thousandth of a unit of the last digit from a tie, and any
// other value or digits), and then out is to be taken from
// RoundDecimalPlain.
bool RoundDecimalFast(double x, int digits, RoundedDecimal& out);

// floor(k * log10(2)) for |k| <= 1100, by one multiplication: the decimal
// exponent of 2^k.
constexpr int FloorLog10Pow2(int k) { return (k * 78913) >> 18; }

}  // namespace kelunor
