#include "calc/drag_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelunor::test {
namespace {

TEST(DragText, WritesFormatValueExponentsAndName) {
    Quantity q;
    q.Name = "0.3048 m";
    q.Value = 0.3048;
    q.Dims[1] = 1;
    q.Dims[3] = -2;
    EXPECT_EQ(DragText(q), "1 0.3048 1 0 -2 0 0 0 0 0 0 0 0 0\n0.3048 m");
}

TEST(DragText, ExtremeQuantitiesSurviveTheRoundTrip) {
    Quantity q;
    q.Name = "line one\nline two \xC3\xBC";
    q.Value = -1.5e-300;
    q.Dims[1] = 2;
    q.Dims[2] = -32768;
    q.Dims[12] = 32767;
    for (const double v : {-1.5e-300, 0.1, 1.7976931348623157e308, 4.9e-324}) {
        q.Value = v;
        const std::optional<Quantity> back = ParseDragText(DragText(q));
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(back->Name, q.Name);
        EXPECT_EQ(back->Value, v);
        EXPECT_TRUE(DimsEqual(back->Dims, q.Dims));
    }
}

TEST(DragText, AnythingButTheExactFormIsRefused) {
    const std::string zeros = " 0 0 0 0 0 0 0 0 0 0 0 0";
    ASSERT_TRUE(ParseDragText("1 5" + zeros + "\n5 ft"));
    const std::vector<std::string> refused = {
        "5 ft",
        "1 x\n5 ft",
        "1 1 0 0\n5 ft",                          // too few exponents
        "2 5" + zeros + "\n5 ft",                 // another format
        "1 5" + zeros + " 0\n5 ft",               // one exponent too many
        "1  5" + zeros + "\n5 ft",                // two blanks
        "1 5" + zeros + " \n5 ft",                // a blank at the end
        "1 5" + zeros,                            // no line feed
        "1 5 0 0 0 0 0 0 0 0 0 0 0 40000\n5 ft",  // beyond 16 bits
        "1 5" + zeros + "\n" + std::string(MaxDragTextBytes, 'x'),
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(ParseDragText(text)) << text.substr(0, 60);
    }
}

}  // namespace
}  // namespace kelunor::test
