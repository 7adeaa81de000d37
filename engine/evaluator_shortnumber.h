// Most numbers typed or defined are short: at most 15 significant digits and
// a small exponent. They are read here without from_chars, with the same
// correctly rounded result. Inline: every number is read through it first.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelunor::detail {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits read as an integer, times ten to the scale: one correctly
// rounded step, since both are exact. False for a scale beyond 22 either way
// with digits other than zero.
inline bool ScaledMantissa(uint64_t mantissa, int scale, double& v) {
    v = static_cast<double>(mantissa);
    if (mantissa == 0) return true;
    if (scale < -22 || scale > 22) return false;
    v = scale < 0 ? v / kExactPowersOfTen[-scale] : v * kExactPowersOfTen[scale];
    return true;
}

// A number of at most 15 significant digits whose decimal exponent, once the
// digits are read as an integer, lies within 22: the integer and the power
// of ten are both exact doubles, so one multiplication or division rounds
// correctly, as from_chars does. The text is checked as it is read; false
// for a text that is not well-formed and for every number beyond those
// bounds, which then takes the general path.
inline bool ReadShortNumber(std::string_view t, double& out) {
    size_t i = 0;
    const size_t n = t.size();
    if (n == 0) return false;
    const bool negative = t[0] == '-';
    if (t[0] == '-' || t[0] == '+') ++i;
    uint64_t mantissa = 0;
    int digits = 0, significant = 0, scale = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = t[i];
        if (c == '.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++digits;
        if (point) --scale;
        if (mantissa == 0 && c == '0') continue;
        if (++significant > 15) return false;
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    }
    if (digits == 0) return false;
    if (i < n) {
        if (t[i] != 'e') return false;
        ++i;
        bool negExp = false;
        if (i < n && (t[i] == '-' || t[i] == '+')) negExp = t[i++] == '-';
        if (i == n || n - i > 4) return false;
        int e = 0;
        for (; i < n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            e = e * 10 + (t[i] - '0');
        }
        scale += negExp ? -e : e;
    }
    double v = 0;
    if (!ScaledMantissa(mantissa, scale, v)) return false;
    out = negative ? -v : v;
    return true;
}

}  // namespace kelunor::detail
