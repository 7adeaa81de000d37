// The 32-bit word checksum of the definitions file and of the data file. It
// has no dependency beyond the standard library, so that the build tool that
// computes the shipped file's checksum can use it alone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelunor {

class WordChecksummer;
void AddWordPairs(WordChecksummer& sum, const uint8_t* bytes, size_t pairs);

// Adds 16-bit little-endian words one at a time. Word k is widened with its
// sign; while one of the top three bits of the running value is set, the next
// step mixes in w + k and clears them, which keeps doubling inside 32 bits.
class WordChecksummer {
public:
    void Add(int16_t word);
    int32_t Value() const { return static_cast<int32_t>(c_); }
    uint32_t WordsAdded() const { return k_; }

private:
    friend void AddWordPairs(WordChecksummer& sum, const uint8_t* bytes, size_t pairs);
    uint32_t c_ = 0;
    uint32_t k_ = 0;
};

// The checksum of words 0..words-1 of the bytes, word k being the bytes at 2k
// (low) and 2k+1 (high); bytes past the end count as 0.
int32_t WordChecksum(const uint8_t* data, size_t size, size_t words);

// The checksum of a definitions file of `size` bytes: words 0 to size/2, one
// more than the file fills when its length is even.
int32_t DefinitionFileChecksum(const uint8_t* data, size_t size);

}  // namespace kelunor
