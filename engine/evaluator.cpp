// The evaluation that defines the behaviour: the four levels, the refusals
// before them, and the reading of numbers through from_chars. The shortcuts
// the program takes are in evaluator_onepass.cpp and evaluator_shortnumber.h.
#include "engine/evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/evaluator_atom.h"
#include "engine/evaluator_shortnumber.h"
#include "engine/host.h"
#include "engine/text.h"

namespace kelunor {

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

bool ReadNumberPlain(std::string_view t, double& out) {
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

bool ReadNumber(std::string_view t, double& out) {
    return detail::ReadShortNumber(t, out) || ReadNumberPlain(t, out);
}

namespace detail {

int16_t Exponent(std::string_view t, int& e, std::string_view& at) {
    double v = 0;
    if (!IsWellFormedNumber(t) || t.back() == '-') return Fail(at, ErrNonNumericExponent, t);
    if (!ReadNumber(t, v) || std::fabs(v) > 100) return Fail(at, ErrExponentTooLarge, t);
    const double r = std::nearbyint(v);
    if (r != v) return Fail(at, ErrNonIntegerExponent, t);
    e = static_cast<int>(r);
    return ErrNone;
}

namespace {

// Results beyond the range of a double are refused as weird numbers, naming
// the text that produced them.
int16_t CheckFinite(const Amount& r, std::string_view text, std::string_view& at) {
    if (std::isfinite(r.value)) return ErrNone;
    return Fail(at, ErrWeirdNumber, text);
}

int16_t Sum(std::string_view t, Amount& out, std::string_view& at);
int16_t Product(std::string_view t, Amount& out, std::string_view& at);
int16_t Power(std::string_view t, Amount& out, std::string_view& at);

// The end of the next term: the first "+" outside groups, or npos. A group
// that closes nothing or is left open is a failure at its parenthesis.
int16_t TermEnd(std::string_view t, size_t& stop, std::string_view& at) {
    int depth = 0;
    size_t open = 0;
    stop = std::string_view::npos;
    for (size_t i = 0; i < t.size(); ++i) {
        const uint8_t c = ClassOf(t[i]) & (kOpen | kClose | kPlus);
        if (c == 0) continue;
        if (c & kOpen) {
            if (depth++ == 0) open = i;
        } else if (c == kClose) {
            if (--depth < 0) return Fail(at, ErrRightParen, t.substr(i, 1));
        } else if (depth == 0) {
            stop = i;
            return ErrNone;
        }
    }
    if (depth > 0) return Fail(at, ErrLeftParen, t.substr(open, 1));
    return ErrNone;
}

int16_t Sum(std::string_view t, Amount& out, std::string_view& at) {
    t = Trim(t);
    const std::string_view whole = t;
    bool first = true;
    for (;;) {
        if (t.empty() || t.front() == '*' || t.front() == '+')
            return Fail(at, ErrMissingOperand, t.substr(0, 0));
        size_t stop = 0;
        if (int16_t code = TermEnd(t, stop, at)) return code;
        Amount term;
        if (int16_t code = Product(t.substr(0, stop), term, at)) return code;
        if (first) {
            out = term;
            first = false;
        } else {
            if (!DimsEqual(out.dims, term.dims)) return Fail(at, ErrSumTypes, t.substr(0, 0));
            out.value += term.value;
            if (int16_t code = CheckFinite(out, whole, at)) return code;
        }
        if (stop == std::string_view::npos) return ErrNone;
        t = TrimLeft(t.substr(stop + 1));
    }
}

int16_t Product(std::string_view t, Amount& out, std::string_view& at) {
    t = Trim(t);
    int depth = 0, divisions = 0;
    size_t pos = 0, len = 0, open = 0, second = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const uint8_t k = ClassOf(c) & (kOpen | kClose | kSlash | kP);
        if (k == 0) continue;
        if (k & kOpen) {
            if (depth++ == 0) open = i;
        } else if (k == kClose) {
            if (--depth < 0) return Fail(at, ErrRightParen, t.substr(i, 1));
        } else if (depth == 0 && (c == '/' || IsPerAt(t, i))) {
            if (++divisions == 2) second = i;
            pos = i;
            len = c == '/' ? 1 : 3;
        }
    }
    if (depth > 0) return Fail(at, ErrLeftParen, t.substr(open, 1));
    if (divisions > 1) return Fail(at, ErrTwoDivisions, t.substr(second, t[second] == '/' ? 1 : 3));
    if (divisions == 0) return Power(t, out, at);
    Amount num, den;
    if (int16_t code = Power(t.substr(0, pos), num, at)) return code;
    const std::string_view divisor = t.substr(pos + len);
    if (int16_t code = Power(divisor, den, at)) return code;
    if (den.value == 0) return Fail(at, ErrDivisionByZero, Trim(divisor));
    out.value = num.value / den.value;
    out.dims = num.dims;
    if (!AddDims(out.dims, den.dims, -1)) return Fail(at, ErrExponentTooLarge, t);
    return CheckFinite(out, t, at);
}

size_t FactorEnd(std::string_view t) {
    size_t k = 0;
    while (k < t.size() && !(ClassOf(t[k]) & kFactorEnd)) ++k;
    return k;
}

// A group in parentheses at the front of t with its optional exponent; rest
// is what follows them.
int16_t Group(std::string_view t, Amount& factor, int& e, std::string_view& exponentText,
              std::string_view& rest, std::string_view& at) {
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
    if (close == std::string_view::npos) return Fail(at, ErrLeftParen, t.substr(0, 1));
    if (int16_t code = Sum(t.substr(1, close - 1), factor, at)) return code;
    rest = t.substr(close + 1);
    if (!rest.empty() && rest.front() == '^') {
        const size_t k = FactorEnd(rest.substr(1));
        exponentText = rest.substr(1, k);
        if (int16_t code = Exponent(exponentText, e, at)) return code;
        rest = rest.substr(1 + k);
    }
    return ErrNone;
}

int16_t Power(std::string_view t, Amount& out, std::string_view& at) {
    t = Trim(t);
    out.value = 1;
    out.dims = ZeroDims;
    for (;;) {
        if (t.empty() || t.front() == '*') return Fail(at, ErrMissingOperand, t.substr(0, 0));
        int e = 1;
        Amount factor;
        std::string_view rest, factorText, exponentText;
        if (t.front() == '(') {
            if (int16_t code = Group(t, factor, e, exponentText, rest, at)) return code;
            factorText = t.substr(0, t.size() - rest.size());
        } else {
            const size_t k = FactorEnd(t);
            factorText = t.substr(0, k);
            if (int16_t code = Atom(factorText, factor, at)) return code;
            rest = t.substr(k);
        }
        // Zero to a negative power divides by zero.
        if (factor.value == 0 && e < 0) return Fail(at, ErrDivisionByZero, factorText);
        out.value *= RaiseTo(factor.value, e);
        if (!AddDims(out.dims, factor.dims, e))
            return Fail(at, ErrExponentTooLarge, exponentText.empty() ? factorText : exponentText);
        if (int16_t code = CheckFinite(out, t.substr(0, t.size() - rest.size()), at)) return code;
        t = TrimLeft(rest);
        if (t.empty()) return ErrNone;
        if (t.front() == '*') t = TrimLeft(t.substr(1));
    }
}

}  // namespace

}  // namespace detail

namespace {

using detail::ClassOf;

// One pass for two refusals, in this order: an "@" the user typed is text,
// not the end of the expression; and since each group costs a few levels of
// recursion and a rescan, deeper nesting than any real expression needs is
// refused before it can exhaust the stack.
bool RefusedBeforeLevels(std::string_view text, Evaluation& r) {
    int depth = 0;
    size_t tooDeep = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = ClassOf(text[i]) & (detail::kOpen | detail::kClose | detail::kAt);
        if (c == 0) continue;
        if (c == detail::kAt) {
            std::string_view rest = text.substr(i);
            while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
            r.code = ErrIllFormed;
            r.word.assign(rest);
            r.position = i;
            return true;
        }
        if (c & detail::kOpen) {
            if (++depth > MaxNesting && tooDeep == std::string_view::npos) tooDeep = i;
        } else {
            --depth;
        }
    }
    if (tooDeep == std::string_view::npos) return false;
    r.code = ErrIllFormed;
    r.word = "parentheses nested more than 64 deep";
    r.position = tooDeep;
    return true;
}

int16_t AtLevel(int level, std::string_view text, detail::Amount& out, std::string_view& at) {
    switch (level) {
        case LevelSum: return detail::Sum(text, out, at);
        case LevelProduct: return detail::Product(text, out, at);
        case LevelPower: return detail::Power(text, out, at);
        default: return detail::Atom(text, out, at);
    }
}

}  // namespace

Evaluation EvaluateByLevels(std::string_view text, int level) {
    if (level != LevelSum && level != LevelProduct && level != LevelPower && level != LevelAtom)
        InternalError("Prog. err. in Parser.  Call Vorlen!");
    Evaluation r;
    if (RefusedBeforeLevels(text, r)) return r;
    detail::Amount a;
    std::string_view at;
    r.code = AtLevel(level, text, a, at);
    r.value = a.value;
    r.dims = a.dims;
    if (r.code != ErrNone) {
        r.position = static_cast<size_t>(at.data() - text.data());
        if (r.code >= ErrUndefinedWord) r.word.assign(at);
    }
    return r;
}

}  // namespace kelunor
