// Texts without groups, sums or "*" -- numbers and unit words with their
// prefixes and exponents, blanks, and at most one division -- are most of
// what is typed and of every definition. They are evaluated here with one
// scan of the text instead of one per level. The steps are those of the
// levels (Sum with its single term, Product, Power, Atom) with the same
// multiplications and divisions in the same order, so the result is the
// same to the last bit. At the first step that would fail, false is
// returned; the levels then evaluate the text again and report the failure.
// EvaluateExpression, the route the program takes, is here beside it.
#include <cmath>

#include "engine/evaluator_atom.h"
#include "engine/text.h"

namespace kelunor::detail {

namespace {

// Power for factors that are all atoms separated by blanks.
bool ProductOfAtoms(std::string_view t, Amount& out) {
    t = Trim(t);
    out.value = 1;
    out.dims = ZeroDims;
    std::string_view unused;
    for (;;) {
        if (t.empty()) return false;
        size_t k = 0;
        while (k < t.size() && t[k] != ' ') ++k;  // the only factor separator here
        Amount factor;
        if (Atom(t.substr(0, k), factor, unused) != 0) return false;
        out.value *= factor.value;  // an atom's exponent is its own: the factor is taken once
        if (!AddDims(out.dims, factor.dims, 1) || !std::isfinite(out.value)) return false;
        t = TrimLeft(t.substr(k));
        if (t.empty()) return true;
    }
}

}  // namespace

bool EvaluateOnePass(std::string_view text, Amount& out) {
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
        } else if (IsPerAt(t, i)) {
            ++divisions;
            pos = i;
            len = 3;
        }
    }
    if (divisions > 1) return false;
    if (divisions == 0) return !t.empty() && ProductOfAtoms(t, out);
    Amount num, den;
    if (!ProductOfAtoms(t.substr(0, pos), num) || !ProductOfAtoms(t.substr(pos + len), den)) return false;
    if (den.value == 0) return false;
    out.value = num.value / den.value;
    out.dims = num.dims;
    return AddDims(out.dims, den.dims, -1) && std::isfinite(out.value);
}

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
    // Without "+" the two upper levels agree: Sum hands its one term to
    // Product as it is.
    if (level == LevelSum || level == LevelProduct) {
        detail::Amount a;
        if (detail::EvaluateOnePass(text, a)) return Success(a);
    }
    return EvaluateByLevels(text, level);
}

}  // namespace kelunor
