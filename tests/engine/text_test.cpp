#include "engine/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelunor::test {
namespace {

TEST(TextTest, LowerCasingTouchesOnlyAsciiCapitals) {
    EXPECT_EQ(AsciiLowered("Km/HR $_Z"), "km/hr $_z");
    // Bytes of UTF-8 sequences and the characters around the capitals stay.
    EXPECT_EQ(AsciiLowered("\xC2\xB5M@[`{"), "\xC2\xB5m@[`{");
}

TEST(TextTest, TrimmingAndBlankness) {
    EXPECT_EQ(Trimmed("  3 m \t\r\n"), "3 m");
    EXPECT_EQ(Trimmed("   "), "");
    EXPECT_EQ(Trimmed("xx3xx", "x"), "3");
    EXPECT_TRUE(IsBlank(" \t\n"));
    EXPECT_TRUE(IsBlank(""));
    EXPECT_FALSE(IsBlank(" a "));
}

TEST(TextTest, LinesSplitAtLineFeedsWithCarriageReturnsDropped) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("a"), Lines{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("\n\nc"), (Lines{"", "", "c"}));
    EXPECT_EQ(SplitLines("a\r\r\n"), Lines{"a\r"});
}

TEST(TextTest, FileLinesEndAtLineFeedsCarriageReturnsOrBoth) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLinesAtAnyEnd(""), Lines{});
    EXPECT_EQ(SplitLinesAtAnyEnd("a"), Lines{"a"});
    EXPECT_EQ(SplitLinesAtAnyEnd("a\r\nb\rc\n"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(SplitLinesAtAnyEnd("a\r\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(SplitLinesAtAnyEnd("\n\r\r\n\r"), (Lines{"", "", "", ""}));
    EXPECT_EQ(SplitLinesAtAnyEnd("a\n\rb"), (Lines{"a", "", "b"}));
}

TEST(TextTest, SignificantDigitsAreClampedToTheFormattedRange) {
    EXPECT_EQ(ClampSigDigits(-5), 2);
    EXPECT_EQ(ClampSigDigits(2), 2);
    EXPECT_EQ(ClampSigDigits(9), 9);
    EXPECT_EQ(ClampSigDigits(15), 15);
    EXPECT_EQ(ClampSigDigits(400), 15);
}

}  // namespace
}  // namespace kelunor::test
