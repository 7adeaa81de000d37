#include <random>

#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

class TablesTest : public EngineTest {};

// The linear scans that the look-ups must agree with.
int ScanUnit(std::string_view w) {
    for (int k = 1; k <= UnitCount; ++k)
        if (Units[k].Name == w) return k;
    if (w.ends_with("s"))
        for (int k = 1; k <= UnitCount; ++k)
            if (Units[k].Name + "s" == w) return k;
    if (w.ends_with("es"))
        for (int k = 1; k <= UnitCount; ++k)
            if (Units[k].Name + "es" == w) return k;
    return 0;
}

int ScanTypeByDims(const DimVector& d) {
    for (int k = 1; k <= TypeCount; ++k)
        if (DimsEqual(Types[k].Dims, d)) return k;
    return 0;
}

TEST_F(TablesTest, FindUnitOrderOfPasses) {
    EXPECT_EQ(FindUnit("ms"), 1);  // plural of m when ms is not a unit
    Unit("ms", "0.001 s");
    EXPECT_EQ(Units[FindUnit("ms")].Name, "ms");
    EXPECT_EQ(Units[FindUnit("es")].Name, "e");  // the "s" pass comes first
    Unit("ft", "1 m");                            // a second ft is never found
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
        ResetCounts();
        Fund("m");
        Fund("s");
        for (int i = 0; i < 30; ++i) {
            AppendUnit({names[rng() % 10], double(i + 1), Dims({int(rng() % 3), int(rng() % 3)})});
            AppendType({names[rng() % 10], Dims({int(rng() % 3) - 1, int(rng() % 3) - 1})});
            for (const char* n : names) ASSERT_EQ(FindUnit(n), ScanUnit(n)) << n;
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b) ASSERT_EQ(FindTypeByDims(Dims({a, b})), ScanTypeByDims(Dims({a, b})));
        }
    }
}

TEST_F(TablesTest, DimsCompareOnlyDeclaredPositions) {
    DimVector a = Dims({1, 2, 3}), b = a;
    b[7] = 5;
    EXPECT_TRUE(DimsEqual(a, b));
    b[3] = 4;
    EXPECT_FALSE(DimsEqual(a, b));
    ResetCounts();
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
    ResetCounts();
    Units.clear();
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

}  // namespace
}  // namespace kelunor::test
