#include "engine/evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/host.h"

namespace kelunor {

std::string ErrorWord;
std::array<std::string, ErrorCodeCount> ErrorText;

void FillErrorText() {
    ErrorText = {
        "No Error",
        "Unexpected right paranthesis (...))",
        "Extra left parenenthesis ((...)",
        "Two divisions",
        "Division by zero",
        "Missing operand",
        "Sum involves different types",
        "Undefined word: ",
        "Dangling prefix: ",
        "Weird number: ",
        "Ill-formed expression: ",
        "Non-numeric exponent: ",
        "Non-integer exponent: ",
        "Exponent too large: ",
    };
}

bool IsWellFormedNumber(std::string_view t) {
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
    int digits = 0, points = 0;
    for (; i < n; ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.') {
            if (++points > 1) return false;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == n) return true;
    if (t[i] != 'e') return false;
    ++i;
    if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
    int expDigits = 0;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) ++expDigits;
    return expDigits > 0 && i == n;
}

namespace {

// A number of at most 15 significant digits whose decimal exponent, once the
// digits are read as an integer, lies within 22: the integer and the power
// of ten are both exact doubles, so one multiplication or division rounds
// correctly, as from_chars does. The text is checked as it is read; false
// for a text that is not well-formed and for every number beyond those
// bounds, which then takes the general path.
bool ReadShortNumber(std::string_view t, double& out) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
    double v = static_cast<double>(mantissa);
    if (mantissa != 0) {
        if (scale < -22 || scale > 22) return false;
        v = scale < 0 ? v / powers[-scale] : v * powers[scale];
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

bool ReadNumber(std::string_view t, double& out) {
    if (ReadShortNumber(t, out)) return true;
    if (!IsWellFormedNumber(t)) return false;
    if (t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ptr != t.data() + t.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent (a negative exponent) reads as zero; too
        // large is refused.
        const size_t e = t.find('e');
        if (e == std::string_view::npos || e + 1 >= t.size() || t[e + 1] != '-') return false;
        v = t.front() == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

namespace {

// The characters each level stops at, so that the scans step over the
// others with one table look-up.
enum : uint8_t {
    kOpen = 1,        // (
    kClose = 2,       // )
    kPlus = 4,        // +
    kSlash = 8,       // /
    kP = 16,          // p, which may start the word per
    kAt = 32,         // @
    kFactorEnd = 64,  // ( * and blank end a factor
    kStar = 128,      // *
};

constexpr std::array<uint8_t, 256> kClass = [] {
    std::array<uint8_t, 256> c{};
    c['('] = kOpen | kFactorEnd;
    c[')'] = kClose;
    c['+'] = kPlus;
    c['/'] = kSlash;
    c['p'] = kP;
    c['@'] = kAt;
    c['*'] = kFactorEnd | kStar;
    c[' '] = kFactorEnd;
    return c;
}();

inline uint8_t ClassOf(char c) { return kClass[static_cast<unsigned char>(c)]; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

int16_t Fail(int16_t code, std::string_view word) {
    ErrorWord.assign(word);
    return code;
}

// Fail when the failure is reported, else only the code (for the one-pass
// evaluation, which leaves reporting to the levels).
template <bool Report>
int16_t FailAs(int16_t code, std::string_view word) {
    if constexpr (Report) ErrorWord.assign(word);
    return code;
}

bool IsZero(const DimVector& d) {
    uint64_t w[3];
    static_assert(sizeof w == sizeof d.e);
    std::memcpy(w, d.e.data(), sizeof w);
    return (w[0] | w[1] | w[2]) == 0;
}

// dims += e * add over 1..FundCount, refusing exponents beyond 16 bits.
bool AddDims(DimVector& dims, const DimVector& add, int e) {
    // The usual cases first: a plain number adds nothing, and the first unit
    // of a product is copied.
    if (IsZero(add)) return true;
    if (e == 1 && IsZero(dims)) {
        // Positions 1..FundCount of add, the others staying zero: the twelve
        // positions as three words, masked.
        static const std::array<std::array<uint64_t, 3>, MaxFund + 1> keep = [] {
            std::array<std::array<uint64_t, 3>, MaxFund + 1> k{};
            for (int n = 0; n <= MaxFund; ++n) {
                std::array<int16_t, MaxFund> ones{};
                for (int i = 0; i < n; ++i) ones[static_cast<size_t>(i)] = -1;
                std::memcpy(k[static_cast<size_t>(n)].data(), ones.data(), sizeof ones);
            }
            return k;
        }();
        const auto& m =
            keep[static_cast<size_t>(FundCount < 0 ? 0 : (FundCount > MaxFund ? MaxFund : FundCount))];
        uint64_t w[3];
        std::memcpy(w, add.e.data(), sizeof w);
        for (int j = 0; j < 3; ++j) w[j] &= m[static_cast<size_t>(j)];
        std::memcpy(dims.e.data(), w, sizeof w);
        return true;
    }
    for (int i = 1; i <= FundCount; ++i) {
        const long v = static_cast<long>(dims[i]) + static_cast<long>(e) * add[i];
        if (v < INT16_MIN || v > INT16_MAX) return false;
        dims[i] = static_cast<int16_t>(v);
    }
    return true;
}

double RaiseTo(double x, int e) {
    switch (e) {
        case 1: return x;
        case -1: return 1.0 / x;
        case 2: return x * x;
        default: return std::pow(x, static_cast<double>(e));
    }
}

// An exponent text: a well-formed number of magnitude at most 100 that is
// an integer.
template <bool Report = true>
int16_t Exponent(std::string_view t, int& e) {
    double v = 0;
    if (!IsWellFormedNumber(t) || t.back() == '-') return FailAs<Report>(ErrNonNumericExponent, t);
    if (!ReadNumber(t, v) || std::fabs(v) > 100) return FailAs<Report>(ErrExponentTooLarge, t);
    const double r = std::nearbyint(v);
    if (r != v) return FailAs<Report>(ErrNonIntegerExponent, t);
    e = static_cast<int>(r);
    return ErrNone;
}

// Results beyond the range of a double are refused as weird numbers, naming
// the text that produced them.
int16_t CheckFinite(const Evaluation& r, std::string_view text) {
    if (std::isfinite(r.value)) return ErrNone;
    return Fail(ErrWeirdNumber, text);
}

int16_t Sum(std::string_view t, Evaluation& out);
int16_t Product(std::string_view t, Evaluation& out);
int16_t Power(std::string_view t, Evaluation& out);
template <bool Report = true>
int16_t Atom(std::string_view t, Evaluation& out);

int16_t Sum(std::string_view t, Evaluation& out) {
    t = Trim(t);
    const std::string_view whole = t;
    bool first = true;
    for (;;) {
        if (t.empty() || t.front() == '*' || t.front() == '+') return ErrMissingOperand;
        int depth = 0;
        size_t stop = std::string_view::npos;
        for (size_t i = 0; i < t.size(); ++i) {
            const uint8_t c = ClassOf(t[i]) & (kOpen | kClose | kPlus);
            if (c == 0) continue;
            if (c & kOpen) {
                ++depth;
            } else if (c == kClose) {
                if (--depth < 0) return ErrRightParen;
            } else if (depth == 0) {
                stop = i;
                break;
            }
        }
        if (stop == std::string_view::npos && depth > 0) return ErrLeftParen;
        Evaluation term;
        if (int16_t code = Product(t.substr(0, stop), term)) return code;
        if (first) {
            out = term;
            first = false;
        } else {
            if (!DimsEqual(out.dims, term.dims)) return ErrSumTypes;
            out.value += term.value;
            if (int16_t code = CheckFinite(out, whole)) return code;
        }
        if (stop == std::string_view::npos) return ErrNone;
        t = TrimLeft(t.substr(stop + 1));
    }
}

int16_t Product(std::string_view t, Evaluation& out) {
    t = Trim(t);
    int depth = 0, divisions = 0;
    size_t pos = 0, len = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const uint8_t k = ClassOf(c) & (kOpen | kClose | kSlash | kP);
        if (k == 0) continue;
        if (k & kOpen) {
            ++depth;
        } else if (k == kClose) {
            if (--depth < 0) return ErrRightParen;
        } else if (depth == 0) {
            if (c == '/') {
                ++divisions;
                pos = i;
                len = 1;
            } else if (c == 'p' && t.substr(i, 3) == "per" && (i + 3 == t.size() || !IsWordChar(t[i + 3])) &&
                       (i == 0 || !IsWordChar(t[i - 1]))) {
                ++divisions;
                pos = i;
                len = 3;
            }
        }
    }
    if (depth > 0) return ErrLeftParen;
    if (divisions > 1) return ErrTwoDivisions;
    if (divisions == 0) return Power(t, out);
    Evaluation num, den;
    if (int16_t code = Power(t.substr(0, pos), num)) return code;
    if (int16_t code = Power(t.substr(pos + len), den)) return code;
    if (den.value == 0) return ErrDivisionByZero;
    out.value = num.value / den.value;
    out.dims = num.dims;
    if (!AddDims(out.dims, den.dims, -1)) return Fail(ErrExponentTooLarge, t);
    return CheckFinite(out, t);
}

size_t FactorEnd(std::string_view t) {
    size_t k = 0;
    while (k < t.size() && !(ClassOf(t[k]) & kFactorEnd)) ++k;
    return k;
}

int16_t Power(std::string_view t, Evaluation& out) {
    t = Trim(t);
    out.value = 1;
    out.dims = ZeroDims;
    for (;;) {
        if (t.empty() || t.front() == '*') return ErrMissingOperand;
        int e = 1;
        Evaluation factor;
        std::string_view rest, factorText, exponentText;
        if (t.front() == '(') {
            int depth = 0;
            size_t close = std::string_view::npos;
            for (size_t j = 0; j < t.size(); ++j) {
                if (t[j] == '(')
                    ++depth;
                else if (t[j] == ')' && --depth == 0) {
                    close = j;
                    break;
                }
            }
            if (close == std::string_view::npos) return ErrLeftParen;
            if (int16_t code = Sum(t.substr(1, close - 1), factor)) return code;
            rest = t.substr(close + 1);
            if (!rest.empty() && rest.front() == '^') {
                const size_t k = FactorEnd(rest.substr(1));
                exponentText = rest.substr(1, k);
                if (int16_t code = Exponent(exponentText, e)) return code;
                rest = rest.substr(1 + k);
            }
            factorText = t.substr(0, t.size() - rest.size());
        } else {
            const size_t k = FactorEnd(t);
            factorText = t.substr(0, k);
            if (int16_t code = Atom(factorText, factor)) return code;
            rest = t.substr(k);
        }
        // Zero to a negative power divides by zero.
        if (factor.value == 0 && e < 0) return ErrDivisionByZero;
        out.value *= RaiseTo(factor.value, e);
        if (!AddDims(out.dims, factor.dims, e))
            return Fail(ErrExponentTooLarge, exponentText.empty() ? factorText : exponentText);
        if (int16_t code = CheckFinite(out, t.substr(0, t.size() - rest.size()))) return code;
        t = TrimLeft(rest);
        if (t.empty()) return ErrNone;
        if (t.front() == '*') t = TrimLeft(t.substr(1));
    }
}

template <bool Report>
int16_t Atom(std::string_view t, Evaluation& out) {
    t = Trim(t);
    out.dims = ZeroDims;
    const size_t n = t.size();
    size_t i = 0;
    while (i < n && (IsNumberChar(t[i]) || (t[i] == 'e' && i + 1 < n && IsNumberChar(t[i + 1])))) ++i;
    out.value = 1;
    if (i > 0) {
        const std::string_view num = t.substr(0, i);
        if (num.back() == '-' || !ReadNumber(num, out.value)) return FailAs<Report>(ErrWeirdNumber, num);
    }
    if (i == n) return ErrNone;
    size_t j = i;
    while (j < n && IsWordChar(t[j])) ++j;
    const std::string_view word = t.substr(i, j - i);
    if (word.empty()) return FailAs<Report>(ErrIllFormed, t.substr(i));
    double m = 1;
    int k = FindUnit(word);
    if (k == 0) {
        const int p = FindLeadingPrefix(word);
        if (p == 0) return FailAs<Report>(ErrUndefinedWord, word);
        const Prefix& prefix = Prefixes[static_cast<size_t>(p)];
        m = prefix.Factor;
        const std::string_view unit = word.substr(prefix.Name.size());
        if (unit.empty()) return FailAs<Report>(ErrDanglingPrefix, prefix.Name);
        k = FindUnit(unit);
        if (k == 0) return FailAs<Report>(ErrUndefinedWord, unit);
    }
    const Quantity& u = Units[static_cast<size_t>(k)];
    m *= u.Value;
    int e = 1;
    if (j < n) {
        if (t[j] != '^') return FailAs<Report>(ErrIllFormed, t.substr(j));
        if (int16_t code = Exponent<Report>(t.substr(j + 1), e)) return code;
    }
    if (m == 0 && e < 0) return ErrDivisionByZero;
    out.value *= RaiseTo(m, e);
    if (!AddDims(out.dims, u.Dims, e)) return FailAs<Report>(ErrExponentTooLarge, t.substr(j + 1));
    if (!std::isfinite(out.value)) return FailAs<Report>(ErrWeirdNumber, t);
    return ErrNone;
}

// Texts without groups, sums or "*" -- numbers and unit words with their
// prefixes and exponents, blanks, and at most one division -- are most of
// what is typed and of every definition. They are evaluated here with one
// scan of the text instead of one per level. The steps are those of the
// levels (Sum with its single term, Product, Power, Atom) with the same
// multiplications and divisions in the same order, so the result is the
// same to the last bit. At the first step that would fail, false is
// returned with nothing reported; the levels then evaluate the text again
// and report the failure.
bool PowerSimple(std::string_view t, Evaluation& out) {
    t = Trim(t);
    out.value = 1;
    out.dims = ZeroDims;
    for (;;) {
        if (t.empty()) return false;
        size_t k = 0;
        while (k < t.size() && t[k] != ' ') ++k;  // the only factor separator here
        Evaluation factor;
        if (Atom<false>(t.substr(0, k), factor) != ErrNone) return false;
        out.value *= factor.value;  // an atom's exponent is its own: the factor is taken once
        if (!AddDims(out.dims, factor.dims, 1) || !std::isfinite(out.value)) return false;
        t = TrimLeft(t.substr(k));
        if (t.empty()) return true;
    }
}

bool EvaluateSimple(std::string_view text, Evaluation& out) {
    const std::string_view t = Trim(text);
    size_t pos = 0, len = 0;
    int divisions = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const uint8_t c = ClassOf(t[i]);
        if ((c & ~kFactorEnd) == 0) continue;  // blanks and ordinary characters
        if (c & (kOpen | kClose | kPlus | kStar | kAt)) return false;
        if (c == kSlash) {
            ++divisions;
            pos = i;
            len = 1;
        } else if (t.substr(i, 3) == "per" && (i + 3 == t.size() || !IsWordChar(t[i + 3])) &&
                   (i == 0 || !IsWordChar(t[i - 1]))) {
            ++divisions;
            pos = i;
            len = 3;
        }
    }
    if (divisions > 1) return false;
    if (divisions == 0) return !t.empty() && PowerSimple(t, out);
    Evaluation num, den;
    if (!PowerSimple(t.substr(0, pos), num) || !PowerSimple(t.substr(pos + len), den)) return false;
    if (den.value == 0) return false;
    out.value = num.value / den.value;
    out.dims = num.dims;
    return AddDims(out.dims, den.dims, -1) && std::isfinite(out.value);
}

}  // namespace

Evaluation EvaluateExpression(std::string_view text, int level) {
    Evaluation r;
    if (level != LevelSum && level != LevelProduct && level != LevelPower && level != LevelAtom)
        InternalError("Prog. err. in Parser.  Call Vorlen!");
    // Without "+" the two upper levels agree: Sum hands its one term to
    // Product as it is.
    if (level == LevelSum || level == LevelProduct) {
        Evaluation simple;
        if (EvaluateSimple(text, simple)) return simple;
    }
    // One pass for two refusals, in this order: an "@" the user typed is
    // text, not the end of the expression; and since each group costs a few
    // levels of recursion and a rescan, deeper nesting than any real
    // expression needs is refused before it can exhaust the stack.
    int depth = 0;
    bool tooDeep = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = ClassOf(text[i]) & (kOpen | kClose | kAt);
        if (c == 0) continue;
        if (c == kAt) {
            std::string_view rest = text.substr(i);
            while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
            r.code = Fail(ErrIllFormed, rest);
            return r;
        }
        if (c & kOpen) {
            tooDeep = tooDeep || ++depth > MaxNesting;
        } else {
            --depth;
        }
    }
    if (tooDeep) {
        r.code = Fail(ErrIllFormed, "parentheses nested more than 64 deep");
        return r;
    }
    switch (level) {
        case LevelSum: r.code = Sum(text, r); break;
        case LevelProduct: r.code = Product(text, r); break;
        case LevelPower: r.code = Power(text, r); break;
        default: r.code = Atom(text, r); break;
    }
    return r;
}

}  // namespace kelunor
