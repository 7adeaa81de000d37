#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/evaluator.h"
#include "engine/format_digits.h"
#include "engine/host.h"
#include "engine/text.h"

namespace kelunor {

bool SciFormat = false;
int16_t SigDigits = 6;

namespace {

std::string ToChars(double x, std::chars_format fmt, int precision = -1) {
    char buf[64];
    auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, x, fmt)
                             : std::to_chars(buf, buf + sizeof buf, x, fmt, precision);
    return std::string(buf, res.ptr);
}

// Splits a scientific text such as "-1.2500e+03" into its mantissa without
// trailing fraction zeros ("-1.25", keeping the period) and the exponent.
void SplitScientific(const std::string& s, std::string& mantissa, int& exponent) {
    const size_t e = s.find('e');
    mantissa = s.substr(0, e);
    exponent = 0;
    if (e != std::string::npos) {
        const char* p = s.data() + e + 1;
        if (*p == '+') ++p;
        std::from_chars(p, s.data() + s.size(), exponent);
    }
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
    }
}

std::string IntText(int v) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string ShortestNumber(double x) { return ToChars(x, std::chars_format::general); }

namespace {

// FormatNumber for 1e-300 <= |x| <= 1e300, from one rounding to decimal digits.
//
// x rounded to `digits` (at most 15) significant digits is a decimal D, and r
// is the double nearest to D. Within the normal range a double is finer than
// the grid of 15-digit decimals (one step of r is less than a quarter of a
// unit in the fifteenth digit), so no other decimal of at most 15 digits
// lies as near to r: D without its trailing zeros is both r's shortest form
// and r written to `digits` digits. Hence the text follows from D's digits
// and exponent alone, and |r| >= 1e15 exactly when D's exponent is 15 or more,
// |r| < 1e-4 exactly when it is -5 or less.
//
// The digits are copied in blocks of 16 and the zeros set 16 at a time, the
// end then put where the text ends: at most 32 characters are written.
char* WriteFromDigits(char* o, double x, int digits) {
    RoundedDecimal r;
    if (!RoundDecimalFast(x, digits, r)) RoundDecimalPlain(x, digits, r);
    const char* d = r.d;
    const int n = DigitsWithoutTrailingZeros(r);
    const int exponent = r.exponent;
    if (r.negative) *o++ = '-';
    if (SciFormat || exponent >= 15 || exponent <= -5) {
        *o++ = d[0];
        if (n > 1 || SciFormat) *o++ = '.';
        std::memcpy(o, d + 1, 16);
        o += n - 1;
        *o++ = SciFormat ? 'e' : 'E';
        return std::to_chars(o, o + 8, exponent).ptr;
    }
    if (exponent < 0) {
        // "0." and the zeros before the first digit.
        std::memcpy(o, "0.0000", 6);
        o += 1 - exponent;
        std::memcpy(o, d, 16);
        return o + n;
    }
    const int whole = exponent + 1;
    std::memcpy(o, d, 16);
    if (n <= whole) {
        if (n < whole) std::memset(o + n, '0', 16);
        return o + whole;
    }
    o += whole;
    *o++ = '.';
    std::memcpy(o, d + whole, 16);
    return o + (n - whole);
}

// FormatNumber for the values outside that range: not finite, or so large or
// small that the digits are found by writing and reading back.
std::string FormatBeyondDigitsRange(double x, int digits) {
    if (!std::isfinite(x)) return std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
    // Round to the significant digits by writing and reading back.
    double r = 0;
    std::string rounded = ToChars(x, std::chars_format::scientific, digits - 1);
    if (std::from_chars(rounded.data(), rounded.data() + rounded.size(), r).ec ==
        std::errc::result_out_of_range) {
        // Just below the largest double, rounding up leaves the range: take
        // the next lower value of that many digits instead.
        for (size_t i = rounded.find('e'); i-- > 0;) {
            if (rounded[i] == '.') continue;
            if (rounded[i] > '0') {
                --rounded[i];
                break;
            }
            rounded[i] = '9';
        }
        std::from_chars(rounded.data(), rounded.data() + rounded.size(), r);
    }
    if (r == 0) r = 0;  // no negative zero
    std::string mantissa;
    int exponent = 0;
    if (SciFormat) {
        SplitScientific(ToChars(r, std::chars_format::scientific, digits - 1), mantissa, exponent);
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        return mantissa + "e" + IntText(exponent);
    }
    const double mag = std::fabs(r);
    if (mag != 0 && (mag >= 1e15 || mag < 1e-4)) {
        SplitScientific(ToChars(r, std::chars_format::scientific), mantissa, exponent);
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
        return mantissa + "E" + IntText(exponent);
    }
    return ToChars(r, std::chars_format::fixed);
}

}  // namespace

char* WriteNumber(char* out, double x) {
    const int digits = ClampSigDigits(SigDigits);
    if (const double mag = std::fabs(x); mag >= 1e-300 && mag <= 1e300)
        return WriteFromDigits(out, x, digits);
    const std::string text = FormatBeyondDigitsRange(x, digits);
    return std::copy_n(text.data(), std::min(text.size(), static_cast<size_t>(NumberTextMax)), out);
}

void AppendNumber(std::string& out, double x) {
    char text[NumberTextMax];
    out.append(text, WriteNumber(text, x));
}

std::string FormatNumber(double x) {
    std::string text;
    AppendNumber(text, x);
    return text;
}

namespace {

// A candidate vector for a type look-up, computed in wide integers; false
// when a position leaves the 16-bit range (no type can have it).
template <typename Fn>
bool Candidate(DimVector& out, Fn position) {
    out = ZeroDims;
    for (int i = 1; i <= FundCount; ++i) {
        const long v = position(i);
        if (v < INT16_MIN || v > INT16_MAX) return false;
        out[i] = static_cast<int16_t>(v);
    }
    return true;
}

template <typename Fn>
int TypeWhere(Fn position) {
    DimVector c;
    return Candidate(c, position) ? FindTypeByDims(c) : 0;
}

const std::string& TypeName(int k) { return Types[static_cast<size_t>(k)].Name; }

}  // namespace

// Each rule asks for the first type T in table order with d = f(T); since f is
// invertible, that is the first type whose vector is f^-1(d).
std::string TypeNameFor(const DimVector& d) {
    if (int k = FindTypeByDims(d)) return TypeName(k);
    if (int k = TypeWhere([&](int i) { return -static_cast<long>(d[i]); })) return "inverse " + TypeName(k);
    for (int n : {2, 3}) {
        bool divisible = true;
        for (int i = 1; i <= FundCount; ++i) divisible = divisible && d[i] % n == 0;
        if (divisible)
            if (int k = TypeWhere([&](int i) { return static_cast<long>(d[i] / n); }))
                return (n == 2 ? "squared " : "cubed ") + TypeName(k);
    }
    if (int time = FindTypeByName("time")) {
        const DimVector m = Types[static_cast<size_t>(time)].Dims;
        if (int k = TypeWhere([&](int i) { return static_cast<long>(d[i]) + m[i]; }))
            return "rate of " + TypeName(k) + " change";
        if (int k = TypeWhere([&](int i) { return static_cast<long>(d[i]) + 2L * m[i]; }))
            return "acceleration of " + TypeName(k);
    }
    if (int length = FindTypeByName("length")) {
        const DimVector l = Types[static_cast<size_t>(length)].Dims;
        static const char* const per[] = {" per length", " per area", " per volume"};
        for (int n = 1; n <= 3; ++n)
            if (int k =
                    TypeWhere([&](int i) { return static_cast<long>(d[i]) + static_cast<long>(n) * l[i]; }))
                return TypeName(k) + per[n - 1];
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int f = 1; f <= FundCount; ++f) {
            const DimVector fd = Units[static_cast<size_t>(FundamentalUnitIndex(f))].Dims;
            // Rule 7: d = F - T gives T = F - d; rule 8: d = T - F gives T = d + F.
            const int k = pass == 0 ? TypeWhere([&](int i) { return static_cast<long>(fd[i]) - d[i]; })
                                    : TypeWhere([&](int i) { return static_cast<long>(d[i]) + fd[i]; });
            if (k) {
                const std::string& n = TypeName(FindTypeByDims(fd));
                return pass == 0 ? n + " per " + TypeName(k) : TypeName(k) + " per " + n;
            }
        }
    }
    return "unknown kind";
}

UnitText DefaultUnitText(const DimVector& d) {
    UnitText out;
    if (int k = FindDefaultByDims(d)) {
        const Quantity& q = Defaults[static_cast<size_t>(k)];
        out.factor = q.Value;
        out.text = " " + q.Name;
        return out;
    }
    for (int i = 1; i <= FundCount; ++i) {
        if (d[i] == 0) continue;
        const int k = FindDefaultByDims(UnitDims(i));
        if (k == 0) InternalError("Bug in prog.  Go find Vorlen!!!");
        const Quantity& q = Defaults[static_cast<size_t>(k)];
        out.factor *= std::pow(q.Value, static_cast<double>(d[i]));
        // A default that is not a single word ("2 ft", "1/hz") is grouped so
        // that the composed text reads back as the factor.
        out.text += IsLegalWord(q.Name) ? " " + q.Name : " (" + q.Name + ")";
        if (d[i] != 1) out.text += "^" + IntText(d[i]);
    }
    return out;
}

}  // namespace kelunor
