// The word checksum of a block of bytes in one loop that keeps the running
// value in registers: every start checksums the definitions file and the
// data file, which is most of what reading the data file costs. It gives
// exactly what adding the words one at a time (WordChecksummer::Add) gives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/checksum.h"

namespace kelunor {

// Adds the words of bytes[0, 2 * pairs) to sum, as `pairs` calls of Add would.
void AddWordPairs(WordChecksummer& sum, const uint8_t* bytes, size_t pairs);

// WordChecksum(data, size, words), the whole pairs through AddWordPairs.
int32_t WordChecksumOfBlock(const uint8_t* data, size_t size, size_t words);

}  // namespace kelunor
