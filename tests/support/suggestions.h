// The check the suggestion tables share: the suggestions for a word begin
// with the expected ones, and there are none where none are expected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/suggest.h"

namespace kelunor::test {

// The suggestions for `word`, checked against `expected` (a failure names
// the word).
inline std::vector<std::string> ExpectSuggestionsBeginWith(const std::string& word,
                                                           const std::vector<std::string>& expected) {
    std::vector<std::string> got = Suggestions(word);
    if (got.size() < expected.size()) {
        ADD_FAILURE() << word << ": " << got.size() << " suggestions, " << expected.size() << " expected";
        return got;
    }
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())),
              expected)
        << word;
    if (expected.empty()) {
        EXPECT_TRUE(got.empty()) << word << ": " << got.front();
    }
    return got;
}

}  // namespace kelunor::test
