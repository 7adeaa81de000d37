// Texts without groups or "*" -- numbers and unit words with their prefixes
// and exponents, blanks, at most one division a term, and at the sum level
// terms joined by "+" -- are most of what is typed and of every definition.
// They are evaluated here in one scan of the text, left to right, instead of
// one scan per level and a trim per step. The steps are those of the levels
// (Sum, Product, Power, Atom) with the same multiplications, divisions and
// additions in the same order, so the result is the same to the last bit.
// At the first character the scan does not take, and at the first step that
// would fail, false is returned; the levels then evaluate the text again and
// report the failure. EvaluateExpression, the route the program takes, is
// here beside it.
//
// Where the levels cut a text, the scan cuts it too: a term ends at "+" (no
// group can hide one here), a division is every "/" and every word "per"
// (IsPerAt, which reads the same at the edges of a term as in the whole
// text, since a term is bounded by blanks or "+"), and a factor ends at a
// blank. Atom's number scan cannot run past one of those, none of them being
// a number character, so each factor is read as Atom reads it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/evaluator_atom.h"
#include "engine/evaluator_shortnumber.h"

namespace kelunor::detail {

namespace {

// The characters of Atom's number and unit word, for scans with one table
// look-up a character.
enum : uint8_t { kNumberChar = 1, kWordChar = 2 };

inline constexpr std::array<uint8_t, 256> kAtomChar = [] {
    std::array<uint8_t, 256> c{};
    for (char x : NumberChars) c[static_cast<unsigned char>(x)] = kNumberChar;
    for (char x : WordChars) c[static_cast<unsigned char>(x)] = kWordChar;
    return c;
}();

inline bool IsNumberByte(char c) { return kAtomChar[static_cast<unsigned char>(c)] == kNumberChar; }
inline bool IsWordByte(char c) { return kAtomChar[static_cast<unsigned char>(c)] == kWordChar; }

// The scan keeps its place as a pointer; each loop runs on a local copy of
// it, which stays in a register: a member would be read again after every
// byte, since a char may alias it.
class OnePass {
public:
    OnePass(std::string_view text, bool sums)
        : t_(text), p_(text.data()), end_(text.data() + text.size()), sums_(sums) {}

    bool AtEnd() const { return p_ == end_; }

    // Sum: the first term, then each further one of the same kind added.
    bool Sum(Amount& out) {
        if (!Term(out)) return false;
        while (p_ != end_) {
            ++p_;  // the "+" that ended the term
            Amount term;
            if (!Term(term) || !DimsEqual(out.dims, term.dims)) return false;
            out.value += term.value;
            if (!std::isfinite(out.value)) return false;
        }
        return true;
    }

    // Product: the factors before a division and those after it, each side
    // multiplied up as Power does, then divided.
    bool Term(Amount& out) {
        Amount num{1, ZeroDims}, den{1, ZeroDims};
        Amount* side = &num;
        int factors = 0;
        for (;;) {
            const char* p = p_;
            while (p != end_ && *p == ' ') ++p;
            p_ = p;
            if (p == end_ || *p == '+') break;
            if (const size_t len = DivisionAt(p)) {
                if (side == &den || factors == 0) return false;  // a second division, or nothing divided
                side = &den;
                factors = 0;
                p_ += len;
                continue;
            }
            if (!Factor(*side)) return false;
            ++factors;
        }
        if (factors == 0) return false;  // a blank term or side
        if (side == &num) {
            out = num;
            return true;
        }
        if (den.value == 0) return false;
        out.value = num.value / den.value;
        out.dims = num.dims;
        return AddDims(out.dims, den.dims, -1) && std::isfinite(out.value);
    }

private:
    bool PerAt(const char* p) const { return *p == 'p' && IsPerAt(t_, static_cast<size_t>(p - t_.data())); }

    // 1 for "/", 3 for the word "per", 0 for anything else.
    size_t DivisionAt(const char* p) const {
        if (*p == '/') return 1;
        return PerAt(p) ? 3 : 0;
    }

    // Where a factor may end: the text's end, a blank, a division, and at
    // the sum level a "+". A "+" at the product level is left to the levels.
    bool FactorEndsAt(const char* p) const {
        if (p == end_) return true;
        const char c = *p;
        return c == ' ' || c == '/' || (c == '+' && sums_) || PerAt(p);
    }

    // Atom's number at p, to where Atom's scan ends it. Digits with perhaps
    // one period are read as they are scanned, while they make an integer
    // of at most 2^53 and a scale within 22: an exact integer and an exact
    // power of ten, so one multiplication or division rounds correctly, as
    // from_chars (and ReadShortNumber) does. Any other number is scanned
    // again as Atom scans it and read as ReadNumber reads it.
    bool Number(const char*& p, double& value) const {
        const char* q = p;
        uint64_t mantissa = 0;
        for (; q != end_ && IsDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<uint64_t>(*q - '0');
        ptrdiff_t digits = q - p, scale = 0;
        if (q != end_ && *q == '.') {
            const char* const fraction = ++q;
            for (; q != end_ && IsDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<uint64_t>(*q - '0');
            scale = fraction - q;
            digits -= scale;
        }
        const bool scanEndsHere =
            q == end_ || !(IsNumberByte(*q) || (*q == 'e' && q + 1 != end_ && IsNumberByte(q[1])));
        if (scanEndsHere && digits > 0 && digits <= 19 && mantissa <= (uint64_t{1} << 53) && scale >= -22) {
            value = static_cast<double>(mantissa);
            if (scale < 0 && mantissa != 0) value /= kExactPowersOfTen[-scale];
            p = q;
            return true;
        }
        return OtherNumber(p, value);
    }

    [[gnu::noinline]] bool OtherNumber(const char*& p, double& value) const {
        const char* const start = p;
        while (p != end_ && (IsNumberByte(*p) || (*p == 'e' && p + 1 != end_ && IsNumberByte(p[1])))) ++p;
        const std::string_view num(start, static_cast<size_t>(p - start));
        return num.back() != '-' && (ReadShortNumber(num, value) || ReadNumberPlain(num, value));
    }

    // Atom, then Power's step for it: the side multiplied by the factor.
    [[gnu::always_inline]] bool Factor(Amount& side) {
        const char* const end = end_;
        const char* p = p_;
        double value = 1;
        if (IsNumberByte(*p) || (*p == 'e' && p + 1 != end && IsNumberByte(p[1]))) {
            if (!Number(p, value)) return false;
            if (FactorEndsAt(p)) {
                p_ = p;
                side.value *= value;
                return std::isfinite(side.value);
            }
        }
        const char* const word = p;
        while (p != end && IsWordByte(*p)) ++p;
        if (p == word) return false;
        int k = 0;
        double m = 1;
        std::string_view unused;
        const std::string_view w(word, static_cast<size_t>(p - word));
        if ((k = FindUnit(w)) == 0 && UnitWordBeyondName(w, k, m, unused) != ErrNone) return false;
        const Quantity& u = Units[static_cast<size_t>(k)];
        m *= u.Value;
        int e = 1;
        p_ = p;
        if (p != end && *p == '^' && !ReadExponent(e)) return false;
        if (!FactorEndsAt(p_)) return false;
        if (m == 0 && e < 0) return false;
        value *= RaiseTo(m, e);
        if (!std::isfinite(value)) return false;
        side.value *= value;
        if (e == 1) {
            // The atom's vector is the unit's: adding the unit's at once is
            // the same step.
            if (!AddDims(side.dims, u.Dims, 1)) return false;
        } else {
            DimVector dims = ZeroDims;
            if (!AddDims(dims, u.Dims, e) || !AddDims(side.dims, dims, 1)) return false;
        }
        return std::isfinite(side.value);
    }

    // The exponent after "^", which the factor's end must follow: one or two
    // digits, perhaps after "-", are read here; any other text as Exponent
    // reads it. Out of line, as most atoms have none.
    [[gnu::noinline]] bool ReadExponent(int& e) {
        const char* const start = ++p_;
        const char* p = start;
        while (p != end_ && (IsNumberByte(*p) || *p == 'e')) ++p;
        p_ = p;
        const std::string_view text(start, static_cast<size_t>(p - start));
        const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        const size_t digits = text.size() - sign;
        if ((digits == 1 || digits == 2) && IsDigit(text[sign]) && IsDigit(text.back())) {
            const int v = digits == 1 ? text[sign] - '0' : 10 * (text[sign] - '0') + (text.back() - '0');
            e = sign ? -v : v;
            return true;
        }
        std::string_view unused;
        return Exponent(text, e, unused) == ErrNone;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view t_;
    const char* p_;
    const char* end_;
    bool sums_;
};

}  // namespace

bool EvaluateOnePass(std::string_view text, Amount& out) {
    OnePass scan(text, false);
    return scan.Term(out) && scan.AtEnd();
}

bool EvaluateSumOnePass(std::string_view text, Amount& out) { return OnePass(text, true).Sum(out); }

}  // namespace kelunor::detail

namespace kelunor {

namespace {

Evaluation Success(const detail::Amount& a) {
    Evaluation r;
    r.value = a.value;
    r.dims = a.dims;
    return r;
}

}  // namespace

Evaluation EvaluateExpression(std::string_view text, int level) {
    detail::Amount a;
    if (level == LevelSum && detail::EvaluateSumOnePass(text, a)) return Success(a);
    if (level == LevelProduct && detail::EvaluateOnePass(text, a)) return Success(a);
    return EvaluateByLevels(text, level);
}

}  // namespace kelunor
