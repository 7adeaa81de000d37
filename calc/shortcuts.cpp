#include "calc/shortcuts.h"

#include <array>
#include <cstring>

namespace kelunor {

namespace {

constexpr std::array<uint8_t, 256> KindTable = [] {
    std::array<uint8_t, 256> k{};
    for (int c = 'A'; c <= 'Z'; ++c) k[static_cast<size_t>(c)] = ByteCapital;
    for (size_t c = 0x80; c < 0x100; ++c) k[c] = ByteBeyondAscii;
    return k;
}();

constexpr uint64_t Ones = 0x0101010101010101;
constexpr uint64_t High = 0x8080808080808080;

// The bytes of a word that are capitals, as their high bits. A byte below
// 0x80 plus 0x80 - 'A' reaches the high bit exactly when it is 'A' or more,
// plus 0x80 - 'Z' - 1 exactly when it is past 'Z'; neither sum carries into
// the next byte once the high bits are cleared, and a byte whose own high
// bit was set is no capital.
uint64_t Capitals(uint64_t w) {
    const uint64_t low = w & ~High;
    return (low + Ones * (0x80 - 'A')) & ~(low + Ones * (0x80 - 'Z' - 1)) & ~w & High;
}

// The kinds of the bytes of words whose bytes beyond ASCII are `beyond` (as
// high bits) and whose capitals are `capitals`.
uint8_t KindsOf(uint64_t beyond, uint64_t capitals) {
    return static_cast<uint8_t>((beyond & High ? ByteBeyondAscii : 0) | (capitals ? ByteCapital : 0));
}

template <typename Word>
uint64_t WordAt(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

uint8_t FieldByteKindsPlain(std::string_view text) {
    uint8_t all = 0;
    for (const char c : text) all |= KindTable[static_cast<unsigned char>(c)];
    return all;
}

// A byte seen twice changes nothing: a text of fewer than eight bytes is
// taken as two pieces that overlap, and a longer one ends with the eight
// bytes that end it.
uint8_t FieldByteKinds(std::string_view text) {
    const size_t n = text.size();
    const char* p = text.data();
    if (n < 8) {
        uint64_t w = 0;
        if (n >= 4) {
            w = WordAt<uint32_t>(p) | WordAt<uint32_t>(p + n - 4) << 32;
        } else if (n >= 2) {
            w = WordAt<uint16_t>(p) | WordAt<uint16_t>(p + n - 2) << 16;
        } else if (n == 1) {
            w = static_cast<unsigned char>(p[0]);
        }
        return KindsOf(w, Capitals(w));
    }
    uint64_t beyond = 0, capitals = 0;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint64_t w = WordAt<uint64_t>(p + i);
        beyond |= w;
        capitals |= Capitals(w);
    }
    const uint64_t last = WordAt<uint64_t>(p + n - 8);
    return KindsOf(beyond | last, capitals | Capitals(last));
}

}  // namespace kelunor
