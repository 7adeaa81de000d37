#include <random>
#include <string>
#include <vector>

#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

class TablesTest : public EngineTest {};

TEST_F(TablesTest, FindUnitOrderOfPasses) {
    EXPECT_EQ(FindUnit("ms"), 1);  // plural of m when ms is not a unit
    Unit("ms", "0.001 s");
    EXPECT_EQ(Units[FindUnit("ms")].Name, "ms");
    EXPECT_EQ(Units[FindUnit("es")].Name, "e");  // the "s" pass comes first
    Unit("ft", "1 m");                           // a second ft is never found
    EXPECT_EQ(Units[FindUnit("ft")].Value, 0.3048);
    EXPECT_EQ(FindUnit("xyz"), 0);
    EXPECT_EQ(FindUnit(""), 0);
}

TEST_F(TablesTest, ExactNameBeatsEarlierPlural) {
    // "ins" is the plural of "in" (earlier) and also a unit of its own (later).
    Unit("ins", "7 m");
    EXPECT_EQ(Units[FindUnit("ins")].Value, 7);
}

TEST_F(TablesTest, IndexedLookupsAgreeWithScansAcrossReloads) {
    std::mt19937 rng(7);
    const char* names[] = {"a", "as", "aes", "b", "bs", "bes", "s", "es", "ses", "x"};
    for (int round = 0; round < 50; ++round) {
        ResetForReload();  // entries are overwritten in place
        Fund("m");
        Fund("s");
        for (int i = 0; i < 30; ++i) {
            AppendUnit({names[rng() % 10], double(i + 1), Dims({int(rng() % 3), int(rng() % 3)})});
            AppendType({names[rng() % 10], Dims({int(rng() % 3) - 1, int(rng() % 3) - 1})});
            for (const char* n : names) ASSERT_EQ(FindUnit(n), ScanUnit(n)) << n;
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b)
                    ASSERT_EQ(FindTypeByDims(Dims({a, b})), ScanTypeByDims(Dims({a, b})));
        }
    }
}

// Tables of the size of real definition files, with repeated names and
// vectors, prefixes that begin one another (and one with an empty name),
// names around the lengths where hashing changes pace (7, 8, 9, 16
// characters), and vectors that differ only in one position or only above
// FundCount: every look-up gives the first entry of a scan, for keys present
// and absent, while the tables grow and after reloads with other FundCounts.
TEST_F(TablesTest, IndexedLookupsAgreeWithScansOnLargeTables) {
    std::mt19937 rng(11);
    auto name = [&] {
        static const int lengths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 24};
        std::string w(static_cast<size_t>(lengths[rng() % 10]), 'a');
        for (char& c : w) c = "abs$_e"[rng() % 6];
        return w;
    };
    auto dims = [&] {
        DimVector d{};
        for (int i = 1; i <= MaxFund; ++i)
            d[i] = static_cast<int16_t>(rng() % 5 == 0 ? int(rng() % 3) - 1 : 0);
        return d;
    };
    for (int round = 0; round < 4; ++round) {
        ResetForReload();
        static const int16_t funds[] = {0, 3, 8, MaxFund};  // 0: every vector is equal
        FundCount = funds[round];
        std::vector<std::string> names;
        std::vector<DimVector> vectors;
        for (int i = 1; i <= 1200; ++i) {
            names.push_back(name());
            vectors.push_back(dims());
            AppendUnit({names.back(), double(i), vectors.back()});
            if (i % 3 == 0) {
                const bool empty = i == 150 * (1 + round);  // begins every word
                AppendPrefix({empty ? std::string() : name().substr(0, 1 + rng() % 4), double(i)});
            }
            if (i % 2 == 0) AppendType({name(), dims()});
            if (i % 2 == 1) AppendDefault({name(), double(i), dims()});
            if (i % 40 == 0) AppendReserved(name());
            if (i % 97 != 0 && i != 1200) continue;
            for (int probe = 0; probe < 300; ++probe) {
                const std::string w = probe % 7 == 0 && !ReservedWords.empty()
                                          ? ReservedWords[rng() % ReservedWords.size()]
                                      : probe % 2 ? names[rng() % names.size()]
                                                  : name();
                const std::string plural = w + (probe % 3 ? "s" : "es");
                ASSERT_EQ(FindUnit(w), ScanUnit(w)) << w;
                ASSERT_EQ(FindUnit(plural), ScanUnit(plural)) << plural;
                ASSERT_EQ(FindUnitNamed(w), ScanUnitNamed(w)) << w;
                ASSERT_EQ(IsReserved(w), ScanReserved(w)) << w;
                ASSERT_EQ(IsReserved(plural), ScanReserved(plural)) << plural;
                ASSERT_EQ(FindPrefix(w), ScanPrefix(w)) << w;
                ASSERT_EQ(FindLeadingPrefix(w), ScanLeadingPrefix(w)) << w;
                ASSERT_EQ(FindLeadingPrefix(plural), ScanLeadingPrefix(plural)) << plural;
                ASSERT_EQ(FindTypeByName(w), ScanTypeByName(w)) << w;
                DimVector d = probe % 2 ? vectors[rng() % vectors.size()] : dims();
                if (probe % 5 == 0) d[MaxFund] = 7;  // beyond FundCount unless it is 12
                ASSERT_EQ(FindTypeByDims(d), ScanTypeByDims(d));
                ASSERT_EQ(FindDefaultByDims(d), ScanDefaultByDims(d));
            }
        }
    }
}

// Reserved words are ruled out by their first byte before they are looked
// up; the forms without "s" or "es" of "s" and "es" are empty and begin with
// nothing, and an empty reserved word (a data file may hold one) begins
// every word.
TEST_F(TablesTest, ReservedWordsAgreeWithTheScanForEmptyForms) {
    const char* probes[] = {"", "s", "es", "ses", "db", "dbs", "dbes", "d", "xs", "sdb"};
    AppendReserved("db");
    for (const char* w : probes) EXPECT_EQ(IsReserved(w), ScanReserved(w)) << w;
    AppendReserved("");
    for (const char* w : probes) EXPECT_EQ(IsReserved(w), ScanReserved(w)) << w;
    EXPECT_TRUE(IsReserved("es"));
}

TEST_F(TablesTest, DimsCompareOnlyDeclaredPositions) {
    DimVector a = Dims({1, 2, 3}), b = a;
    b[7] = 5;
    EXPECT_TRUE(DimsEqual(a, b));
    b[3] = 4;
    EXPECT_FALSE(DimsEqual(a, b));
    ResetEngine();
    EXPECT_TRUE(DimsEqual(a, b));  // no fundamental units: all vectors agree
}

TEST_F(TablesTest, FindTypeByDimsReturnsTheEarlierOfEqualTypes) {
    Type("speed", Dims({1, 0, -1}));
    EXPECT_EQ(Types[FindTypeByDims(Dims({1, 0, -1}))].Name, "velocity");
    EXPECT_EQ(Types[FindTypeByName("speed")].Dims[3], -1);
    EXPECT_EQ(FindTypeByName("nothing"), 0);
}

TEST_F(TablesTest, SetDefaultUnitReplacesInPlaceOnlyWhenAsked) {
    const int k = FindDefaultByDims(Dims({1}));
    SetDefaultUnit("ft", 0.3048, Dims({1}), false);
    EXPECT_EQ(Defaults[k].Name, "m");
    SetDefaultUnit("ft", 0.3048, Dims({1}), true);
    EXPECT_EQ(FindDefaultByDims(Dims({1})), k);
    EXPECT_EQ(Defaults[k].Name, "ft");
    EXPECT_EQ(Defaults[k].Value, 0.3048);
    const int16_t before = DefaultCount;
    SetDefaultUnit("m^5", 1, Dims({5}), false);
    EXPECT_EQ(DefaultCount, before + 1);
}

TEST_F(TablesTest, TablesGrowInBlocks) {
    ResetEngine();
    AppendUnit({"a", 1, ZeroDims});
    EXPECT_EQ(Units.size() - 1, 300u);
    for (int i = 2; i <= 301; ++i) AppendUnit({"u" + std::to_string(i), double(i), ZeroDims});
    EXPECT_EQ(Units.size() - 1, 600u);
    EXPECT_EQ(Units[1].Name, "a");
    EXPECT_EQ(Units[301].Value, 301);
}

TEST_F(TablesTest, FundamentalUnitIndex) {
    Unit("yd", "3 ft");
    EXPECT_EQ(Units[FundamentalUnitIndex(1)].Name, "m");
    EXPECT_EQ(Units[FundamentalUnitIndex(3)].Name, "s");
    host.expectBox = true;
    EXPECT_THROW(FundamentalUnitIndex(4), ProgramEnded);
    EXPECT_EQ(host.lastText, "Bug!!!  Where's Vorlen when you need him?");
}

TEST(LegalWord, Cases) {
    for (const char* w : {"$", "_x", "percent", "meter"}) EXPECT_TRUE(IsLegalWord(w)) << w;
    for (const char* w : {"", "per", "m2", "Meter", "a b"}) EXPECT_FALSE(IsLegalWord(w)) << w;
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
}  // namespace kelunor::test
