// A faster way to a question the calculator asks of every field it
// evaluates, beside the plain way that defines its answer.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelunor {

// What a field holds that its evaluation must first undo: bytes beyond ASCII
// (Unicode symbols to normalise) and capitals (to lower-case).
enum : uint8_t { ByteBeyondAscii = 1, ByteCapital = 2 };

// The kinds of all bytes of the text, one byte at a time.
uint8_t FieldByteKindsPlain(std::string_view text);
// The same, eight bytes at a time: most fields hold neither kind.
uint8_t FieldByteKinds(std::string_view text);

}  // namespace kelunor
