// Shared by the evaluator's own files only: what the levels (evaluator.cpp)
// and the one-pass route (evaluator_onepass.cpp) both use. The lowest level
// is in evaluator_atom.h, the short-number reading in evaluator_shortnumber.h.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/tables.h"

namespace kelunor::detail {

// A quantity while it is being evaluated: Evaluation without its fault.
struct Amount {
    double value = 0;
    DimVector dims;
};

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

inline constexpr std::array<uint8_t, 256> kClass = [] {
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

// The trimmed views stay inside the text they come from, an all-blank one
// becoming empty at its start: the offset of a view is a position in the
// evaluated text.
inline std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return TrimLeft(s);
}

inline bool IsZero(const DimVector& d) {
    uint64_t w[3];
    static_assert(sizeof w == sizeof d.e);
    std::memcpy(w, d.e.data(), sizeof w);
    return (w[0] | w[1] | w[2]) == 0;
}

// dims += e * add over 1..FundCount; false when an exponent leaves 16 bits.
// Inline: it runs for every factor of both routes.
inline bool AddDims(DimVector& dims, const DimVector& add, int e) {
    // The usual cases first: a plain number adds nothing, and the first unit
    // of a product is copied.
    if (IsZero(add)) return true;
    if (e == 1 && IsZero(dims)) {
        // Positions 1..FundCount of add, the others staying zero: the twelve
        // positions as three words, masked.
        const DimWords& m = DimMask(FundCount);
        uint64_t w[3];
        std::memcpy(w, add.e.data(), sizeof w);
        for (size_t j = 0; j < 3; ++j) w[j] &= m[j];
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

// The one-pass route for texts without groups, sums or "*", which read alike
// at the sum and the product level; false, with out unspecified, for any
// other text and wherever a step would fail.
bool EvaluateOnePass(std::string_view text, Amount& out);
// The same route at the sum level, terms joined by "+" taken too.
bool EvaluateSumOnePass(std::string_view text, Amount& out);

}  // namespace kelunor::detail
