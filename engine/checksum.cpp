#include "engine/checksum.h"

namespace kelunor {

namespace {
constexpr uint32_t TopBits = 0xE0000000u;
}

void WordChecksummer::Add(int16_t word) {
    // Unsigned arithmetic gives the two's-complement results without any
    // signed overflow.
    const uint32_t w = static_cast<uint32_t>(static_cast<int32_t>(word));
    if (c_ & TopBits)
        c_ = ((c_ + c_) ^ (w + k_)) & ~TopBits;
    else
        c_ = (c_ + c_) ^ w;
    ++k_;
}

int32_t WordChecksum(const uint8_t* data, size_t size, size_t words) {
    WordChecksummer sum;
    for (size_t k = 0; k < words; ++k) {
        const size_t lo = 2 * k, hi = 2 * k + 1;
        const uint16_t b0 = lo < size ? data[lo] : 0;
        const uint16_t b1 = hi < size ? data[hi] : 0;
        sum.Add(static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8))));
    }
    return sum.Value();
}

int32_t DefinitionFileChecksum(const uint8_t* data, size_t size) {
    return WordChecksum(data, size, size / 2 + 1);
}

}  // namespace kelunor
