// Faster ways to two questions the calculator asks of every calculation,
// each beside the plain way that defines its answer.
#pragma once

#include <bit>
#include <cstdint>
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

// DimsEqual by whole words: DimMask(FundCount) keeps exactly the positions
// that DimsEqual compares, and the words differ there when their exclusive
// or does.
inline bool SameDims(const DimVector& a, const DimVector& b) {
    const DimWords& keep = DimMask(FundCount);
    const auto x = std::bit_cast<DimWords>(a.e);
    const auto y = std::bit_cast<DimWords>(b.e);
    return (((x[0] ^ y[0]) & keep[0]) | ((x[1] ^ y[1]) & keep[1]) | ((x[2] ^ y[2]) & keep[2])) == 0;
}

}  // namespace kelunor
