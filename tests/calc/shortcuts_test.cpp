// The calculator's shortcuts against the plain ways that define them.
#include "calc/shortcuts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/tables.h"

namespace kelunor {
namespace {

// Every byte value alone, at every offset of texts of every length up to
// past two words (so in the overlapping pieces and in the last word), beside
// neighbours that carry into the next byte if a sum is taken carelessly;
// then random texts.
TEST(FieldByteKinds, AgreesWithTheBytewiseDefinition) {
    for (size_t length = 0; length <= 19; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (int b = 0; b < 256; ++b) {
                for (char filler : {'a', 'Z', '\x7f', '\xff', '@', '['}) {
                    std::string text(length, filler);
                    text[at] = static_cast<char>(b);
                    ASSERT_EQ(FieldByteKinds(text), FieldByteKindsPlain(text))
                        << "byte " << b << " at " << at << " of " << length << " beside " << int(filler);
                }
            }
        }
    }
    std::mt19937 rng(14);
    for (int i = 0; i < 20000; ++i) {
        std::string text(rng() % 40, ' ');
        for (char& c : text) c = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : 'a' + rng() % 26);
        ASSERT_EQ(FieldByteKinds(text), FieldByteKindsPlain(text)) << text;
    }
    EXPECT_EQ(FieldByteKindsPlain("3 km/hr"), 0);
    EXPECT_EQ(FieldByteKindsPlain("3 Km"), ByteCapital);
    EXPECT_EQ(FieldByteKindsPlain("3 \xC2\xB5m"), ByteBeyondAscii);
}

// Only positions 1..FundCount count, whatever lies above them.
TEST(SameDims, AgreesWithDimsEqual) {
    const int16_t saved = FundCount;
    std::mt19937 rng(3);
    for (int n = 0; n <= MaxFund; ++n) {
        FundCount = static_cast<int16_t>(n);
        for (int i = 0; i < 2000; ++i) {
            DimVector a, b;
            for (int p = 1; p <= MaxFund; ++p) {
                a[p] = static_cast<int16_t>(static_cast<int>(rng() % 3) - 1);
                b[p] = rng() % 4 == 0 ? static_cast<int16_t>(static_cast<int>(rng() % 3) - 1) : a[p];
            }
            if (i % 3 == 0) b[1 + static_cast<int>(rng() % MaxFund)] = INT16_MIN;
            ASSERT_EQ(SameDims(a, b), DimsEqual(a, b)) << n;
        }
    }
    FundCount = saved;
}

}  // namespace
}  // namespace kelunor
