// The look-up indexes against the plain scans in table order, on the tables
// the shipped definitions give: every name the program may meet, with its
// plural endings and its prefixes, random words, and the dimensions of every
// entry and their neighbours.

#include <random>
#include <string>
#include <vector>

#include "tests/data/shipped.h"

namespace kelunor::test {
namespace {

void ExpectSameForWord(const std::string& w) {
    ASSERT_EQ(FindUnit(w), ScanUnit(w)) << w;
    ASSERT_EQ(FindPrefix(w), ScanPrefix(w)) << w;
    ASSERT_EQ(FindLeadingPrefix(w), ScanLeadingPrefix(w)) << w;
    ASSERT_EQ(FindTypeByName(w), ScanTypeByName(w)) << w;
}

void ExpectSameForDims(const DimVector& d) {
    ASSERT_EQ(FindTypeByDims(d), ScanTypeByDims(d));
    ASSERT_EQ(FindDefaultByDims(d), ScanDefaultByDims(d));
}

TEST_F(ShippedDefinitions, IndexesAgreeWithScansOnNames) {
    std::vector<std::string> names;
    for (int i = 1; i <= UnitCount; ++i) names.push_back(Units[static_cast<size_t>(i)].Name);
    for (int i = 1; i <= TypeCount; ++i) names.push_back(Types[static_cast<size_t>(i)].Name);
    for (const std::string& n : names) {
        for (const std::string& w : {n, n + "s", n + "es", n.substr(0, n.size() - 1)})
            ASSERT_NO_FATAL_FAILURE(ExpectSameForWord(w));
        for (int p = 1; p <= PrefixCount; ++p)
            ASSERT_NO_FATAL_FAILURE(ExpectSameForWord(Prefixes[static_cast<size_t>(p)].Name + n));
    }
}

TEST_F(ShippedDefinitions, IndexesAgreeWithScansOnRandomWords) {
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        std::string w(1 + rng() % 9, 'a');
        for (char& c : w) c = WordChars[rng() % WordChars.size()];
        ASSERT_NO_FATAL_FAILURE(ExpectSameForWord(w));
    }
}

TEST_F(ShippedDefinitions, IndexesAgreeWithScansOnDimensions) {
    std::vector<DimVector> all;
    for (int i = 1; i <= UnitCount; ++i) all.push_back(Units[static_cast<size_t>(i)].Dims);
    for (int i = 1; i <= TypeCount; ++i) all.push_back(Types[static_cast<size_t>(i)].Dims);
    for (int i = 1; i <= DefaultCount; ++i) all.push_back(Defaults[static_cast<size_t>(i)].Dims);
    for (const DimVector& d : all) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameForDims(d));
        // Its neighbours, including positions above FundCount, which never count.
        for (int i = 1; i <= MaxFund; ++i) {
            for (int step : {-1, 1}) {
                DimVector n = d;
                n[i] = static_cast<int16_t>(n[i] + step);
                ASSERT_NO_FATAL_FAILURE(ExpectSameForDims(n));
            }
        }
    }
}

}  // namespace
}  // namespace kelunor::test
