// The calculator's shortcuts against the plain ways that define them.
#include "calc/shortcuts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

}  // namespace
}  // namespace kelunor
