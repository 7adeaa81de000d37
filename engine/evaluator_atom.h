// The lowest level of the evaluator: a number, a unit word with its prefix,
// or both, with an optional exponent. Both routes run it for every atom, so
// it is inline here, shared by the levels (evaluator.cpp) and the one-pass
// route (evaluator_onepass.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/evaluator.h"
#include "engine/evaluator_internal.h"
#include "engine/tables.h"

namespace kelunor::detail {

// A failure: its code, and in `at` the part of the text where it lies (see
// Evaluation::position).
inline int16_t Fail(std::string_view& at, int16_t code, std::string_view where) {
    at = where;
    return code;
}

// An exponent text: a well-formed number of magnitude at most 100 that is
// an integer.
int16_t Exponent(std::string_view t, int& e, std::string_view& at);

inline double RaiseTo(double x, int e) {
    switch (e) {
        case 1: return x;
        case -1: return 1.0 / x;
        case 2: return x * x;
        default: return std::pow(x, static_cast<double>(e));
    }
}

// What follows a prefix. A plural comes before a unit of the same spelling
// here, since nobody prefixes the short one: "dms" is decimetres, not
// deci-milliseconds.
inline int UnitAfterPrefix(std::string_view rest) {
    if (rest.size() >= 2 && rest.back() == 's')
        if (int k = FindUnitNamed(rest.substr(0, rest.size() - 1))) return k;
    if (rest.size() >= 3 && rest.ends_with("es"))
        if (int k = FindUnitNamed(rest.substr(0, rest.size() - 2))) return k;
    return FindUnit(rest);
}

// UnitWord's steps for a word that names no unit: m is left alone then.
[[gnu::noinline]] inline int16_t UnitWordBeyondName(std::string_view word, int& k, double& m,
                                                    std::string_view& at) {
    if (IsReserved(word)) return Fail(at, ErrUndefinedWord, word);
    const int p = FindLeadingPrefix(word);
    if (p == 0) return Fail(at, ErrUndefinedWord, word);
    const Prefix& prefix = Prefixes[static_cast<size_t>(p)];
    m = prefix.Factor;
    const std::string_view unit = word.substr(prefix.Name.size());
    if (unit.empty()) return Fail(at, ErrDanglingPrefix, word.substr(0, prefix.Name.size()));
    k = UnitAfterPrefix(unit);
    if (k == 0) return Fail(at, ErrUndefinedWord, unit);
    return ErrNone;
}

// A unit word, read as a unit or else as its first prefix and a unit; m is
// the prefix's factor (1 without one). A reserved word is not read at all.
inline int16_t UnitWord(std::string_view word, int& k, double& m, std::string_view& at) {
    m = 1;
    k = FindUnit(word);
    if (k != 0) return ErrNone;
    return UnitWordBeyondName(word, k, m, at);
}

// On failure `at` is the offending part of t. Forced inline: the one-pass
// route loops over atoms, and a call per atom costs it a tenth of its time.
[[gnu::always_inline]] inline int16_t Atom(std::string_view t, Amount& out, std::string_view& at) {
    t = Trim(t);
    out.dims = ZeroDims;
    const size_t n = t.size();
    size_t i = 0;
    while (i < n && (IsNumberChar(t[i]) || (t[i] == 'e' && i + 1 < n && IsNumberChar(t[i + 1])))) ++i;
    out.value = 1;
    if (i > 0) {
        const std::string_view num = t.substr(0, i);
        if (num.back() == '-' || !ReadNumber(num, out.value)) return Fail(at, ErrWeirdNumber, num);
    }
    if (i == n) return ErrNone;
    size_t j = i;
    while (j < n && IsWordChar(t[j])) ++j;
    const std::string_view word = t.substr(i, j - i);
    if (word.empty()) return Fail(at, ErrIllFormed, t.substr(i));
    int k = 0;
    double m = 1;
    if (int16_t code = UnitWord(word, k, m, at)) return code;
    const Quantity& u = Units[static_cast<size_t>(k)];
    m *= u.Value;
    int e = 1;
    if (j < n) {
        if (t[j] != '^') return Fail(at, ErrIllFormed, t.substr(j));
        if (int16_t code = Exponent(t.substr(j + 1), e, at)) return code;
    }
    if (m == 0 && e < 0) return Fail(at, ErrDivisionByZero, t);
    out.value *= RaiseTo(m, e);
    if (!AddDims(out.dims, u.Dims, e)) return Fail(at, ErrExponentTooLarge, t.substr(j + 1));
    if (!std::isfinite(out.value)) return Fail(at, ErrWeirdNumber, t);
    return ErrNone;
}

}  // namespace kelunor::detail
