// Faster ways to two questions the calculator asks of every calculation,
// each beside the plain way that defines its answer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/tables.h"

namespace kelunor {

// What a field holds that its evaluation must first undo: bytes beyond ASCII
// (Unicode symbols to normalise) and capitals (to lower-case).
enum : uint8_t { ByteBeyondAscii = 1, ByteCapital = 2 };

// The kinds of all bytes of the text, one byte at a time.
uint8_t FieldByteKindsPlain(std::string_view text);
// The same, eight bytes at a time: most fields hold neither kind.
uint8_t FieldByteKinds(std::string_view text);

namespace detail {
// Word j of a vector's exponents, read where the vector lies: a copy of the
// whole vector would go through the stack, one wide store read back in
// narrower pieces.
inline uint64_t DimWordAt(const DimVector& d, size_t j) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const char*>(d.e.data()) + j * sizeof w, sizeof w);
    return w;
}
}  // namespace detail

// DimsEqual by whole words: DimMask(FundCount) keeps exactly the positions
// that DimsEqual compares, and the words differ there when their exclusive
// or does.
inline bool SameDims(const DimVector& a, const DimVector& b) {
    static_assert(sizeof(DimWords) == 3 * sizeof(uint64_t));
    const DimWords& keep = DimMask(FundCount);
    using detail::DimWordAt;
    return (((DimWordAt(a, 0) ^ DimWordAt(b, 0)) & keep[0]) |
            ((DimWordAt(a, 1) ^ DimWordAt(b, 1)) & keep[1]) |
            ((DimWordAt(a, 2) ^ DimWordAt(b, 2)) & keep[2])) == 0;
}

}  // namespace kelunor
