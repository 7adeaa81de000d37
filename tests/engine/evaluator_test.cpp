#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "engine/evaluator_internal.h"
#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

struct Good {
    const char* text;
    double value;
    DimVector dims;
};

class EvaluatorTest : public EngineTest {};

TEST_F(EvaluatorTest, AcceptedExpressions) {
    const DimVector L = Dims({1}), T = Dims({0, 0, 1}), V = Dims({1, 0, -1});
    const Good cases[] = {
        {"3.5 km/hr", 3.5 * 1000 / 3600, V},
        {"2 kg m^2 s^-2", 2, Dims({2, 1, -2})},
        {"(1 ft + 3 in)^2", std::pow(0.3048 + 0.0762, 2), Dims({2})},
        {"1e-3 per s", 1e-3, Dims({0, 0, -1})},
        {"m/(s s)", 1, Dims({1, 0, -2})},
        {"0/1", 0, ZeroDims},
        {"1 m + 2 ft", 1 + 0.6096, L},
        {"3m", 3, L},
        {"2ev", 2 * 1.602176634e-19, Dims({2, 1, -2})},
        {"2e3m", 2000, L},
        {"(10)^3", 1000, ZeroDims},
        {"2 m^2", 2, Dims({2})},
        {"(2 m)^2", 4, Dims({2})},
        {"m^2.0", 1, Dims({2})},
        {"m^100", 1, Dims({100})},
        {"m^-2", 1, Dims({-2})},
        {"m s", 1, Dims({1, 0, 1})},
        {"m*s", 1, Dims({1, 0, 1})},
        {"m * s", 1, Dims({1, 0, 1})},
        {"2(m)", 2, L},
        {"(m)s", 1, Dims({1, 0, 1})},
        {"  ft  ", 0.3048, L},
        {"fts", 0.3048, L},           // plural with "s"
        {"inches", 0.0254, L},        // plural with "es"
        {"es", 2, L},                 // "e" + "s" before "e" + "es"
        {"percent", 0.01, ZeroDims},  // a word, not "per" + "cent"
        {"m per s", 1, V},
        {"khr", 3.6e6, T},
    };
    for (const Good& c : cases) {
        const Evaluation e = EvaluateExpression(c.text, LevelSum);
        ASSERT_EQ(e.code, ErrNone) << c.text << " word " << e.word;
        EXPECT_DOUBLE_EQ(e.value, c.value) << c.text;
        EXPECT_TRUE(DimsEqual(e.dims, c.dims)) << c.text;
    }
}

constexpr size_t None = std::string_view::npos;

struct Bad {
    const char* text;
    int level;
    int16_t code;
    const char* word;  // "" for the codes that name no word
    size_t position;
};

// Each refusal with its word and where it lies; positions count from the
// start of the whole text, inside groups and later terms too.
TEST_F(EvaluatorTest, RefusedExpressions) {
    const Bad cases[] = {
        {"", LevelSum, ErrMissingOperand, "", 0},
        {"   ", LevelSum, ErrMissingOperand, "", 0},
        {"3 m +", LevelSum, ErrMissingOperand, "", 5},
        {"3 m +  ", LevelSum, ErrMissingOperand, "", 5},
        {"* m", LevelSum, ErrMissingOperand, "", 0},
        {"m * * s", LevelSum, ErrMissingOperand, "", 4},
        {"()", LevelSum, ErrMissingOperand, "", 1},
        {"m + ( )", LevelSum, ErrMissingOperand, "", 5},
        {"(m *)", LevelSum, ErrMissingOperand, "", 4},
        {"per s", LevelSum, ErrMissingOperand, "", 0},
        {"m + per s", LevelSum, ErrMissingOperand, "", 4},
        {"/s", LevelSum, ErrMissingOperand, "", 0},
        {"m / ", LevelSum, ErrMissingOperand, "", 3},
        {")m(", LevelSum, ErrRightParen, "", 0},
        {"(m ))", LevelSum, ErrRightParen, "", 4},
        {"(m", LevelSum, ErrLeftParen, "", 0},
        {"m (s (kg)", LevelSum, ErrLeftParen, "", 2},
        {"m/s/s", LevelSum, ErrTwoDivisions, "", 3},
        {"m/s per s", LevelSum, ErrTwoDivisions, "", 4},
        {"((m)/(s/s/s))", LevelSum, ErrTwoDivisions, "", 9},
        {"1/0", LevelSum, ErrDivisionByZero, "", 2},
        {"2 (m/(0 s))", LevelSum, ErrDivisionByZero, "", 5},
        {"(0 m)^-1", LevelSum, ErrDivisionByZero, "", 0},
        {"1 m + 2 s", LevelSum, ErrSumTypes, "", 6},
        {"(m + (s + kg))", LevelSum, ErrSumTypes, "", 10},
        {"5-3", LevelSum, ErrWeirdNumber, "5-3", 0},
        {"3 m - 2 m", LevelSum, ErrWeirdNumber, "-", 4},
        {"m/(s - s)", LevelSum, ErrWeirdNumber, "-", 5},
        {"10^3", LevelSum, ErrIllFormed, "^3", 2},
        {"m^2.5", LevelSum, ErrNonIntegerExponent, "2.5", 2},
        {"m^101", LevelSum, ErrExponentTooLarge, "101", 2},
        {"m^x", LevelSum, ErrNonNumericExponent, "x", 2},
        {"m + (s^x)", LevelSum, ErrNonNumericExponent, "x", 7},
        {"m ^2", LevelSum, ErrIllFormed, "^2", 2},
        {"(m)^ 2", LevelSum, ErrNonNumericExponent, "", 4},
        {"m3", LevelSum, ErrIllFormed, "3", 1},
        {"kibyte", LevelSum, ErrUndefinedWord, "ibyte", 1},
        {"m + (ft + kibyte)", LevelSum, ErrUndefinedWord, "ibyte", 11},
        {"kilo", LevelSum, ErrUndefinedWord, "ilo", 1},
        {"c", LevelSum, ErrDanglingPrefix, "c", 0},
        {"(2 c)", LevelSum, ErrDanglingPrefix, "c", 3},
        {"furlong", LevelSum, ErrUndefinedWord, "furlong", 0},
        {"5 M", LevelSum, ErrIllFormed, "M", 2},
        {"1 m + 2 m", LevelProduct, ErrIllFormed, "+", 4},
        {"(1 m + 2 m)", LevelProduct, ErrNone, "", None},
        {"m/s", LevelPower, ErrIllFormed, "/s", 1},
        {"2 m", LevelAtom, ErrIllFormed, " m", 1},
        {"m^", LevelAtom, ErrNonNumericExponent, "", 2},
        // "@" is text, not the end of the expression.
        {"3 m@ + 5 kg  ", LevelSum, ErrIllFormed, "@ + 5 kg", 3},
        // Beyond the arithmetic of doubles and 16-bit exponents.
        {"1e999 m", LevelSum, ErrWeirdNumber, "1e999", 0},
        {"((m^100)^100)^100", LevelSum, ErrExponentTooLarge, "100", 14},
        {"1e300 m * 1e300 m", LevelSum, ErrWeirdNumber, "1e300", 10},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        const Evaluation e = EvaluateExpression(c.text, c.level);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.word, c.word);
        EXPECT_EQ(e.position, c.position);
        const Evaluation levels = EvaluateByLevels(c.text, c.level);
        EXPECT_EQ(levels.code, e.code);
        EXPECT_EQ(levels.word, e.word);
        EXPECT_EQ(levels.position, e.position);
    }
}

TEST_F(EvaluatorTest, DeepNestingIsRefusedWithoutRecursingDeeply) {
    const std::string open(100000, '(');
    EXPECT_EQ(EvaluateExpression(open, LevelSum).code, ErrIllFormed);
    const std::string balanced = open + "m" + std::string(100000, ')');
    EXPECT_EQ(EvaluateExpression(balanced, LevelSum).code, ErrIllFormed);
    const std::string ok = std::string(MaxNesting, '(') + "2 m" + std::string(MaxNesting, ')');
    EXPECT_EQ(EvaluateExpression(ok, LevelSum).code, ErrNone);
    // The word is a phrase; the position is that of the first "(" too deep.
    const Evaluation e = EvaluateExpression("m + " + std::string(MaxNesting, '(') + "(" + ok, LevelSum);
    EXPECT_EQ(e.word, "parentheses nested more than 64 deep");
    EXPECT_EQ(e.position, 4 + static_cast<size_t>(MaxNesting));
}

TEST_F(EvaluatorTest, LeavesTablesAndInputAlone) {
    const int16_t units = UnitCount, defaults = DefaultCount;
    std::string text = "3.5 ft/hr";
    EvaluateExpression(text, LevelSum);
    EXPECT_EQ(text, "3.5 ft/hr");
    EXPECT_EQ(units, UnitCount);
    EXPECT_EQ(defaults, DefaultCount);
}

TEST_F(EvaluatorTest, InvalidLevelEndsTheProgram) {
    host.expectBox = true;
    EXPECT_THROW(EvaluateExpression("m", 7), ProgramEnded);
    EXPECT_EQ(host.lastText, "Prog. err. in Parser.  Call Vorlen!");
}

// Texts without groups are evaluated in one pass, the others level by
// level. Over random texts of numbers, prefixes, units, plurals, exponents,
// blanks, divisions, sums and the words around "per", the program's route
// gives what EvaluateByLevels gives in every field (the value to the last
// bit), and so does the same text in a group of its own, one place further
// on. A failure of the one pass reports nothing more than the levels do.
TEST_F(EvaluatorTest, OnePassAgreesWithTheLevels) {
    Unit("nothing", "0 m");
    Unit("huge", "1e300 m");
    Unit("perch", "5 m");
    std::mt19937 rng(17);
    auto pick = [&](std::initializer_list<const char*> list) {
        return std::string(list.begin()[rng() % list.size()]);
    };
    auto atom = [&] {
        std::string a;
        if (rng() % 2)
            a += pick({"3",
                       "3.5",
                       "-2",
                       "1e3",
                       "2e-3",
                       "0",
                       ".5",
                       "5.",
                       "1e400",
                       "5-3",
                       "-",
                       "1e",
                       "12345678901234567",
                       "2e3",
                       "1e-3",
                       "-0",
                       "00.50",
                       "3e",
                       "1.7e308",
                       "1234567890123456",
                       "9007199254740992",
                       "9007199254740993",
                       "900719925474099.3",
                       "0.0000000000000000000001",
                       "0.00000000000000000000001",
                       "1.2.3",
                       "5225036738578.41753"});
        if (rng() % 4 != 0)
            a += pick({"m",   "kg",      "s",     "ft",      "fts",   "in",   "inches", "hr",   "ev",
                       "e",   "es",      "km",    "kft",     "kilom", "kim",  "cm",     "kilo", "k",
                       "xyz", "percent", "perch", "nothing", "huge",  "byte", "bytes",  "m3",   "m2s",
                       "per", "eper",    "$",     "kes",     "m\t",   "M",    "c"});
        if (rng() % 3 == 0)
            a += pick({"^2", "^-1", "^0", "^2.0", "^2.5", "^101", "^100", "^x", "^", "^-", "^1e1", "^-05",
                       "^99", "^2e", "^+2", "^-0", "^3.", "^2per"});
        return a;
    };
    // What a failure leaves in value and vector is a step's, so it is
    // compared only where the same steps ran.
    auto expectSame = [](const Evaluation& a, const Evaluation& b, const std::string& t, bool sameSteps) {
        ASSERT_EQ(a.code, b.code) << "'" << t << "'";
        ASSERT_EQ(a.word, b.word) << "'" << t << "'";
        ASSERT_EQ(a.position, b.position) << "'" << t << "'";
        if (a.code != ErrNone && !sameSteps) return;
        ASSERT_EQ(std::bit_cast<uint64_t>(a.value), std::bit_cast<uint64_t>(b.value)) << "'" << t << "'";
        ASSERT_EQ(a.dims.e, b.dims.e) << "'" << t << "'";
    };
    auto product = [&] {
        std::string t;
        const int atoms = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < atoms; ++k) {
            if (k > 0) t += pick({" ", "  ", "/", " / ", " per ", "per", "*", " * "});
            t += atom();
        }
        return t;
    };
    int onePass = 0, sums = 0;
    for (int i = 0; i < 100000; ++i) {
        // Sums of one term repeated are of one kind.
        std::string t = pick({"", " ", "  "});
        const std::string first = product();
        t += first;
        for (int terms = static_cast<int>(rng() % 4); terms > 1; --terms)
            t += pick({" + ", "+", " +", "+ ", " ++ ", "+  "}) + (rng() % 3 ? first : product());
        t += pick({"", " ", "  "});
        const bool sum = t.find('+') != std::string::npos;
        for (int level : {LevelSum, LevelProduct}) {
            // A group is evaluated as a sum: at the product level that
            // stands for the text itself only without "*" (a leading one is
            // a missing operand of the sum) and without "+".
            if (level == LevelProduct && (sum || t.find('*') != std::string::npos)) continue;
            const Evaluation once = EvaluateExpression(t, level);
            const Evaluation levels = EvaluateByLevels(t, level);
            expectSame(once, levels, t, true);
            detail::Amount direct;
            if (detail::EvaluateOnePass(t, direct)) {
                ++onePass;
                ASSERT_EQ(levels.code, ErrNone) << "'" << t << "'";
                ASSERT_EQ(std::bit_cast<uint64_t>(direct.value), std::bit_cast<uint64_t>(levels.value))
                    << "'" << t << "'";
                ASSERT_EQ(direct.dims.e, levels.dims.e) << "'" << t << "'";
            }
            if (level == LevelSum && detail::EvaluateSumOnePass(t, direct)) {
                sums += sum;
                ASSERT_EQ(levels.code, ErrNone) << "'" << t << "'";
                ASSERT_EQ(std::bit_cast<uint64_t>(direct.value), std::bit_cast<uint64_t>(levels.value))
                    << "'" << t << "'";
                ASSERT_EQ(direct.dims.e, levels.dims.e) << "'" << t << "'";
            }
            Evaluation grouped = EvaluateExpression("(" + t + ")", level);
            if (grouped.position != None) --grouped.position;
            expectSame(once, grouped, t, false);
        }
    }
    // The comparison is only worth as much as the texts the shortcut takes.
    EXPECT_GT(onePass, 10000);
    EXPECT_GT(sums, 2000);
}

// The one pass reads plain decimals itself while their digits make an exact
// integer; over decimals of up to 19 digits with the point anywhere, around
// 2^53 and beyond a scale of 22, alone and before a unit or a division, it
// gives the levels' value to the last bit.
TEST_F(EvaluatorTest, OnePassReadsNumbersAsTheLevels) {
    std::mt19937 rng(5);
    int taken = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string m;
        const int count = 1 + static_cast<int>(rng() % 19);
        for (int k = 0; k < count; ++k) m += static_cast<char>('0' + (k == 0 && rng() % 2 ? 9 : rng() % 10));
        if (rng() % 4 == 0) m.insert(0, std::string(rng() % 25, '0'));
        if (rng() % 2) m.insert(rng() % (m.size() + 1), rng() % 8 ? "." : "0.");
        static const char* const after[] = {"", " m", "m", "/2", " per s", "e3", "e", "-", ".", "^2"};
        const std::string t = m + after[rng() % 10];
        const Evaluation route = EvaluateExpression(t, LevelSum), levels = EvaluateByLevels(t, LevelSum);
        ASSERT_EQ(route.code, levels.code) << t;
        ASSERT_EQ(std::bit_cast<uint64_t>(route.value), std::bit_cast<uint64_t>(levels.value)) << t;
        detail::Amount direct;
        taken += detail::EvaluateSumOnePass(t, direct);
    }
    EXPECT_GT(taken, 50000);
}

TEST_F(EvaluatorTest, NumbersIgnoreTheLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not generated";
    const Evaluation e = EvaluateExpression("1.5 m", LevelSum);
    const std::string f = FormatNumber(1234.5678);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(e.code, ErrNone);
    EXPECT_EQ(e.value, 1.5);
    EXPECT_EQ(f, "1234.57");
}

TEST(NumberText, WellFormedNumbers) {
    double v = 0;
    for (const char* t : {"1", "-1", "1.5", ".5", "5.", "1e3", "1.e3", "1e-3", "-2.5e+10", "+7", "1e00005"}) {
        EXPECT_TRUE(IsWellFormedNumber(t)) << t;
        EXPECT_TRUE(ReadNumber(t, v)) << t;
        EXPECT_TRUE(ReadNumberPlain(t, v)) << t;
    }
    for (const char* t : {"", "-", ".", "1..2", "1e", "1e-", "e5", "5-3", "1.2.3", "1e3.5", "1e+", "+", "1x",
                          "1e5x", "--1", "1e--5", "12345678901234567890x"}) {
        EXPECT_FALSE(IsWellFormedNumber(t)) << t;
        EXPECT_FALSE(ReadNumber(t, v)) << t;
        EXPECT_FALSE(ReadNumberPlain(t, v)) << t;
    }
}

// Number texts of every shape the evaluator reads: signs, leading and
// trailing zeros, points anywhere, up to 19 digits (beyond the 15 that are
// read exactly as an integer) and exponents up to 3 digits. ReadNumber (with
// its short-number shortcut) gives what ReadNumberPlain gives, refusals and
// underflow to zero included; and each reads as the correctly rounded
// double, negative zero included.
TEST(NumberText, ReadNumberRoundsCorrectly) {
    std::mt19937 rng(3);
    auto digits = [&](int count) {
        std::string d;
        for (int i = 0; i < count; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string t = rng() % 4 == 0 ? "-" : (rng() % 8 == 0 ? "+" : "");
        if (rng() % 4 == 0) t += std::string(rng() % 3, '0');
        std::string m = digits(1 + static_cast<int>(rng() % 19));
        if (rng() % 2) m.insert(rng() % (m.size() + 1), ".");
        t += m;
        if (rng() % 2) {
            t += rng() % 2 ? "e" : (rng() % 2 ? "e-" : "e+");
            t += digits(1 + static_cast<int>(rng() % 3));
        }
        double plain = 2, fast = 3;
        const bool plainRead = ReadNumberPlain(t, plain);
        ASSERT_EQ(ReadNumber(t, fast), plainRead) << t;
        if (plainRead) {
            ASSERT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(plain)) << t;
        }
        double want = 0;
        const std::string_view body = t[0] == '+' ? std::string_view(t).substr(1) : std::string_view(t);
        const auto r = std::from_chars(body.data(), body.data() + body.size(), want);
        if (r.ec != std::errc()) continue;  // beyond the range of a double
        double got = 1;
        ASSERT_TRUE(ReadNumber(t, got)) << t;
        ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << t;
    }
}

}  // namespace
}  // namespace kelunor::test
