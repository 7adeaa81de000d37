// The remembered evaluation of Y against evaluating it afresh: a calculator
// that remembers must show exactly what one that does not shows.
#include "calc/field_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "engine/evaluator.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "tests/data/shipped.h"
#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

// Everything the window and kelunor-calc show of the state, as one text.
std::string Shown(const Calculator& c) {
    std::string s = c.ZOutput() + "|" + c.ZKind() + "|" + c.XKind() + "|" + c.YKind() + "|" +
                    std::to_string(c.ErrX()) + "|" + std::to_string(c.ErrY()) + "|" + c.ErrWordY() + "|" +
                    c.Explanation() + "|" + (c.YDefaultEnabled() ? "d" : "-") + (c.ZInvalid() ? "i" : "-") +
                    "|" + c.QtyZ().Name + "|" + std::to_string(std::bit_cast<uint64_t>(c.QtyY().Value));
    for (int i = 1; i <= FundCount; ++i) s += " " + std::to_string(c.QtyY().Dims[i]);
    return s;
}

class RememberedY : public ShippedDefinitions {};

// Fields that reach every path of the evaluation and of the notes: units,
// plurals, prefixes, capitals, Unicode symbols, sums, errors of each kind,
// blanks, control characters, a CR, numbers beyond the range of a double
// and a very long text.
std::vector<std::string> YTexts() {
    std::vector<std::string> ys = {"mi/hr",
                                   " mi/hr  ",
                                   "MW",
                                   "mW",
                                   "µm",
                                   "m²",
                                   "kg·m",
                                   "furlongz",
                                   "",
                                   " ",
                                   "ton",
                                   "tons",
                                   "billion",
                                   "\x01m",
                                   "m\r",
                                   "m\tft",
                                   "(",
                                   ")",
                                   "1/0",
                                   "m/s/s",
                                   "2 ft",
                                   "kg + s",
                                   "ft + m",
                                   "3 ft + 2 in",
                                   "1e400 m",
                                   "1e-400 m",
                                   "per",
                                   "m^",
                                   "m^1.5",
                                   "m^99999",
                                   "kelvin",
                                   "degF",
                                   "$",
                                   "0 m",
                                   "-3 m",
                                   "0",
                                   "nosuchword/hr",
                                   "2 kilo",
                                   std::string(3000, 'm')};
    std::string product = "m";
    for (int i = 0; i < 500; ++i) product += " * m / m";
    ys.push_back(product);
    for (int i = 1; i <= UnitCount && i < static_cast<int>(Units.size()); i += 9) {
        const std::string& u = Units[static_cast<size_t>(i)].Name;
        if (u.empty() || u.find_first_not_of(WordChars) != std::string::npos) continue;
        for (const std::string& y : {u, u + "s", "k" + u, "1/" + u}) ys.push_back(y);
    }
    return ys;
}

TEST_F(RememberedY, ShowsWhatEvaluatingAfreshShows) {
    const std::vector<std::string> xs = {"3.5 km/h", "1 m", "", "2 kg", "100", "Furlongz", "5 mW", "1e300 m"};
    const std::vector<std::string> ys = YTexts();
    for (Operation op : {Operation::Convert, Operation::Add, Operation::Multiply, Operation::Divide}) {
        Calculator fresh, remembering;
        remembering.RememberEvaluations();
        fresh.SetOperation(op);
        remembering.SetOperation(op);
        // Each Y is met again beside other X texts, after other Y texts.
        for (int round = 0; round < 2; ++round) {
            for (const std::string& x : xs) {
                for (const std::string& y : ys) {
                    fresh.SetFields(x, y);
                    remembering.SetFields(x, y);
                    ASSERT_EQ(Shown(remembering), Shown(fresh)) << "X " << x << " Y " << y;
                }
                // The default button, and a Y typed into alone.
                fresh.UseYDefault();
                remembering.UseYDefault();
                ASSERT_EQ(Shown(remembering), Shown(fresh)) << "default for X " << x;
                fresh.SetYText(ys[0]);
                remembering.SetYText(ys[0]);
                ASSERT_EQ(Shown(remembering), Shown(fresh)) << "X " << x;
            }
        }
    }
}

TEST(FieldMemo, StaysWithinItsCapacity) {
    FieldMemo memo;
    FieldEvaluation e;
    for (size_t i = 0; i < FieldMemo::Capacity + 10; ++i) {
        e.value = static_cast<double>(i);
        memo.Remember(std::to_string(i), e);
        ASSERT_LE(memo.Size(), FieldMemo::Capacity);
        const FieldEvaluation* found = memo.Find(std::to_string(i));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, static_cast<double>(i));
    }
    EXPECT_EQ(memo.Find("x"), nullptr);
}

// A reload may give a Y text another meaning: Reevaluate and Start forget.
class RememberedYAfterReload : public EngineTest {};

TEST_F(RememberedYAfterReload, IsEvaluatedAgain) {
    Calculator calc;
    calc.RememberEvaluations();
    calc.SetFields("6 ft", "yd");
    EXPECT_EQ(calc.ZOutput(), "(waiting for Y)");
    Unit("yd", "3 ft");
    calc.Reevaluate();
    EXPECT_EQ(calc.ZOutput(), "2  yd");
    Units[static_cast<size_t>(UnitCount)].Value *= 2;  // yd as 6 ft
    calc.Start();
    calc.SetFields("6 ft", "yd");
    EXPECT_EQ(calc.ZOutput(), "1  yd");
}

}  // namespace
}  // namespace kelunor::test
