#include "engine/checksum_block.h"

#include <algorithm>

namespace kelunor {

void AddWordPairs(WordChecksummer& sum, const uint8_t* bytes, size_t pairs) {
    constexpr uint32_t TopBits = 0xE0000000u;
    uint32_t c = sum.c_, k = sum.k_;
    for (size_t i = 0; i < pairs; ++i, ++k) {
        const auto word = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        const uint32_t w = static_cast<uint32_t>(static_cast<int32_t>(word));
        // Both sides of Add's branch, blended by a mask: which side is taken
        // follows the data and cannot be foreseen, and a jump that is
        // mistaken half the time costs more than both sides.
        const uint32_t plain = (c + c) ^ w, mixed = ((c + c) ^ (w + k)) & ~TopBits;
        const uint32_t top = 0u - static_cast<uint32_t>((c & TopBits) != 0);
        c = plain ^ ((plain ^ mixed) & top);
    }
    sum.c_ = c;
    sum.k_ = k;
}

int32_t WordChecksumOfBlock(const uint8_t* data, size_t size, size_t words) {
    WordChecksummer sum;
    const size_t pairs = std::min(words, size / 2);
    AddWordPairs(sum, data, pairs);
    for (size_t k = pairs; k < words; ++k) {
        const size_t lo = 2 * k, hi = 2 * k + 1;
        const uint16_t b0 = lo < size ? data[lo] : 0;
        const uint16_t b1 = hi < size ? data[hi] : 0;
        sum.Add(static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8))));
    }
    return sum.Value();
}

}  // namespace kelunor
