#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/shortcuts.h"
#include "tests/engine/fixture.h"

namespace kelunor::test {
namespace {

// The engine fixture plus a temperature dimension, a dimensionless type and
// a count unit.
class CalcTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fund("degk");
        Type("temperature", Dims({0, 0, 0, 1}));
        Type("number", ZeroDims);
        Unit("dozen", "12");
        SetDefaultUnit(" ", 1.0, ZeroDims, true);
        Types[0].Name = "unknown type";
    }
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += "\r\n";
        s += lines[i];
    }
    return s;
}

const std::string kEnterX = "Enter a value for X in the X text-box.  ";
const std::string kEnterY = "Enter a value for Y in the Y text-box.  ";
const std::string kLater = "The calculation will be made after X and Y are both given.";
const std::string kLength = "X is given as length.";
const std::string kYLength = "Y is given as length.";
const std::string kNote = "Note: Search for \"Temperature\" under HELP.";
const std::string kTooLarge = "But, the result is too large or too small for the calculator to hold.";

struct Case {
    Operation op;
    std::string x, y;
    std::string z, kind;
    std::vector<std::string> explanation;
    bool yDefault;
};

TEST_F(CalcTest, TextsOfEveryState) {
    using enum Operation;
    const std::vector<Case> cases = {
        // Waiting texts.
        {Convert, "", "", "(waiting for X and Y)", "", {kEnterX, kEnterY, kLater}, false},
        {Convert, "1 m", " ", "(waiting for Y)", "", {kLength, kEnterY, kLater}, true},
        {Add, "  ", "1 m", "(waiting for X)", "", {kEnterX, kYLength, kLater}, false},
        // A dimensionless X with Y blank converts to a bare number, but only
        // under convert.
        {Convert,
         "3 dozen",
         "",
         "36  ",
         "number",
         {"Converting dimensionless X to form Z.", "The conversion result is shown in Z."},
         true},
        {Add, "3 dozen", "", "(waiting for Y)", "", {"X is given as number.", kEnterY, kLater}, false},
        // Conversion keeps the Y text as typed, trimmed, case included.
        {Convert,
         "1 inch",
         "cm",
         "2.54  cm",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Convert,
         "1 inch",
         "  2 cm ",
         "1.27  2 cm",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Convert,
         "5 M",
         "FT",
         "16.4042  FT",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Convert,
         "0 m",
         "0 ft",
         "(an indeterminant form)",
         "",
         {kLength, kYLength, "But, any number of zeros makes zero, so there is no unique answer."},
         true},
        {Convert,
         "5 m",
         "0 ft",
         "(an infinite number)",
         "",
         {kLength, kYLength, "But, the conversion is not possible as it entails a division by zero."},
         true},
        {Convert,
         "1 m",
         "1 s",
         "(incompatible dimensions)",
         "",
         {kLength, "Y is given as time.",
          "But, conversion is only possible when X and Y are of the same dimensions."},
         true},
        // Arithmetic shows Z in the default unit of its vector.
        {Add, "3 ft", "1 m", "1.9144 m", "length", {kLength, kYLength, "The sum is shown in Z."}, false},
        {Subtract,
         "2 ft",
         "2 ft",
         "0 m",
         "length",
         {kLength, kYLength, "The difference is shown in Z."},
         false},
        {Add,
         "1 m",
         "1 s",
         "(incompatible dimensions)",
         "",
         {kLength, "Y is given as time.",
          "But, addition is only possible when X and Y are of the same dimensions."},
         false},
        {Subtract,
         "1 m",
         "1 s",
         "(incompatible dimensions)",
         "",
         {kLength, "Y is given as time.",
          "But, subtraction is only possible when X and Y are of the same dimensions."},
         false},
        {Multiply,
         "2 m",
         "3 m",
         "6 m^2",
         "squared length",
         {kLength, kYLength, "The product is shown in Z."},
         false},
        {Multiply,
         "1 m",
         "1 s",
         "1 m s",
         "unknown kind",
         {kLength, "Y is given as time.", "The product is shown in Z."},
         false},
        {Divide,
         "6 m",
         "2 s",
         "3 m s^-1",
         "velocity",
         {kLength, "Y is given as time.", "The result of the division is shown in Z."},
         false},
        {Divide,
         "0 m",
         "0 s",
         "(an indeterminant form)",
         "",
         {kLength, "Y is given as time.", "But, zero over zero is not defined."},
         false},
        {Divide,
         "5 m",
         "0 s",
         "(can't divide by zero)",
         "",
         {kLength, "Y is given as time.", "But, X/Y is only possible when Y is non-zero."},
         false},
        // Evaluation errors, with and without an offending word.
        {Convert,
         "1 m",
         "1 furlong",
         "(waiting for Y)",
         "",
         {kLength, "Undefined word: \"furlong\" in Y.", kLater},
         true},
        {Convert, "1/0", "m", "(waiting for X)", "", {"Division by zero in X.", kYLength, kLater}, false},
        {Multiply,
         "(m",
         "m^x",
         "(waiting for X and Y)",
         "",
         {"Extra left parenenthesis ((...) in X.", "Non-numeric exponent: \"x\" in Y.", kLater},
         false},
        // The temperature note comes last, also after waiting texts and
        // refusals, for X or Y.
        {Convert,
         "5 degk",
         "",
         "(waiting for Y)",
         "",
         {"X is given as temperature.", kEnterY, kLater, "", kNote},
         true},
        {Add,
         "5 degk",
         "1 m",
         "(incompatible dimensions)",
         "",
         {"X is given as temperature.", kYLength,
          "But, addition is only possible when X and Y are of the same dimensions.", "", kNote},
         false},
        {Multiply,
         "2",
         "3 degk",
         "6 degk",
         "temperature",
         {"X is given as number.", "Y is given as temperature.", "The product is shown in Z.", "", kNote},
         false},
        // Results beyond the range of a double are refused, too large or
        // vanishing; so are dimension exponents beyond 16 bits.
        {Multiply, "1e300 m", "1e300 m", "(result out of range)", "", {kLength, kYLength, kTooLarge}, false},
        {Convert, "1e300 m", "1e-300 m", "(result out of range)", "", {kLength, kYLength, kTooLarge}, true},
        {Convert, "1e-200 m", "1e108 m", "(result out of range)", "", {kLength, kYLength, kTooLarge}, true},
        // Near the ends of the range, still results.
        {Convert,
         "1e-150 m",
         "1e150 m",
         "1E-300  1e150 m",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Convert,
         "1e-300 m",
         "1e7 m",
         "1E-307  1e7 m",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Convert,
         "1e300 m",
         "1e-8 m",
         "1E308  1e-8 m",
         "length",
         {kLength, kYLength, "The conversion result is shown in Z."},
         true},
        {Divide,
         "1e-300 m",
         "1e300 s",
         "(result out of range)",
         "",
         {kLength, "Y is given as time.", kTooLarge},
         false},
        {Multiply,
         "((m^100)^100)^3",
         "((m^100)^100)^3",
         "(result out of range)",
         "",
         {"X is given as unknown kind.", "Y is given as unknown kind.",
          "But, the result's dimensions carry an exponent too large to hold."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OperationButtonCaption(c.op) + (": [" + c.x + "] [" + c.y + "]"));
        Calculator calc;
        calc.SetOperation(c.op);
        calc.SetXText(c.x);
        calc.SetYText(c.y);
        EXPECT_EQ(calc.ZOutput(), c.z);
        EXPECT_EQ(calc.ZKind(), c.kind);
        EXPECT_EQ(calc.Explanation(), Lines(c.explanation));
        EXPECT_EQ(calc.YDefaultEnabled(), c.yDefault);
        EXPECT_EQ(calc.ZInvalid(), c.z.front() == '(');

        // Setting both fields at once ends in the same texts.
        Calculator both;
        both.SetOperation(c.op);
        both.SetFields(c.x, c.y);
        EXPECT_EQ(both.ZOutput(), c.z);
        EXPECT_EQ(both.Explanation(), calc.Explanation());
    }
}

// Typed symbols are read as their ASCII forms; the fields keep what was typed.
TEST_F(CalcTest, FieldsReadTheirUnicodeSymbolsAsAscii) {
    const std::pair<const char*, const char*> cases[] = {
        {"2 m\u00B2", "2 m^2"},  {"3 ft\u00B7s\u207B\u00B9", "3 ft*s^-1"},
        {"\u22125 KG", "-5 kg"}, {"6\u00A0m\u00F73", "6 m/3"},
        {"1,5 m", "1,5 m"},
    };
    for (const auto& [typed, ascii] : cases) {
        Calculator typedCalc, asciiCalc;
        typedCalc.SetFields(typed, "");
        asciiCalc.SetFields(ascii, "");
        EXPECT_EQ(typedCalc.XText(), typed);
        EXPECT_EQ(typedCalc.ErrX(), asciiCalc.ErrX()) << typed;
        EXPECT_EQ(typedCalc.QtyX().Value, asciiCalc.QtyX().Value) << typed;
        EXPECT_EQ(typedCalc.ZOutput(), asciiCalc.ZOutput()) << typed;
        typedCalc.SetYText(typed);
        EXPECT_EQ(typedCalc.ErrY(), asciiCalc.ErrX()) << typed;
    }
}

// The kinds of each field's bytes, which kelunor-calc's notes take from the
// calculator, are those of the text the field holds after every way of
// changing it.
TEST_F(CalcTest, ByteKindsFollowTheFields) {
    Calculator calc;
    const auto same = [&](const char* step) {
        EXPECT_EQ(calc.XByteKinds(), FieldByteKinds(calc.XText())) << step << ": " << calc.XText();
        EXPECT_EQ(calc.YByteKinds(), FieldByteKinds(calc.YText())) << step << ": " << calc.YText();
    };
    same("start");
    calc.SetFields("2 M\u00B2", "Ft");
    same("both fields");
    calc.SetXText("3 ft");
    same("X");
    calc.SetYText("\u00B5m");
    same("Y");
    calc.UseYDefault();
    same("default Y");
    calc.DropOnX(Quantity{"1 KM", 1000, {}});
    same("drop on X");
    calc.DropOnY(Quantity{"yd", 0.9144, {}});
    same("drop on Y");
    calc.Reevaluate();
    same("reevaluated");
    calc.Start();
    same("started again");
}

TEST_F(CalcTest, StartState) {
    Calculator calc;
    EXPECT_EQ(calc.ZOutput(), "(waiting for X and Y)");
    EXPECT_EQ(calc.ZKind(), "");
    EXPECT_STREQ(calc.XCaption(), "Quantity to convert:");
    EXPECT_STREQ(calc.YCaption(), "Units to Convert X into:");
    EXPECT_STREQ(calc.ZCaption(), "X, expressed using Y:");
    EXPECT_EQ(calc.SelectedCell(), MemoryCell::A);
    EXPECT_EQ(calc.MemText(), "");
    EXPECT_EQ(calc.MemKind(), "(empty)");
    EXPECT_FALSE(calc.YDefaultEnabled());
    EXPECT_TRUE(calc.ZInvalid());
}

TEST_F(CalcTest, BlankYIsTheDimensionlessOneOnlyWhileConverting) {
    Calculator calc;
    calc.SetXText("3 dozen");
    EXPECT_EQ(calc.ZOutput(), "36  ");
    EXPECT_EQ(calc.ErrY(), ErrNone);
    calc.SetOperation(Operation::Add);
    EXPECT_EQ(calc.ZOutput(), "(waiting for Y)");
    EXPECT_EQ(calc.ErrY(), ErrMissingOperand);
    calc.SetOperation(Operation::Convert);
    EXPECT_EQ(calc.ZOutput(), "36  ");
    // A non-dimensionless X with Y blank waits even under convert.
    calc.SetXText("3 m");
    EXPECT_EQ(calc.ZOutput(), "(waiting for Y)");
}

TEST_F(CalcTest, DefaultButtonPutsXsDefaultUnitIntoY) {
    Calculator calc;
    calc.SetXText("3 ft");
    EXPECT_EQ(calc.DefaultUnitForY(), " m");
    calc.UseYDefault();
    EXPECT_EQ(calc.YText(), " m");
    EXPECT_EQ(calc.ZOutput(), "0.9144  m");

    calc.SetXText("36 ft/hr");
    calc.UseYDefault();
    EXPECT_EQ(calc.YText(), " m s^-1");
    EXPECT_EQ(calc.ZOutput(), "0.003048  m s^-1");

    // Disabled under another operation: Y stays.
    calc.SetOperation(Operation::Multiply);
    calc.SetXText("3 ft");
    calc.UseYDefault();
    EXPECT_EQ(calc.YText(), " m s^-1");
}

// The kinds of Y and Z follow the tables as they are when Y changes or the
// operation does, even when X was evaluated under other tables; X's kind
// changes only when X is evaluated again.
TEST_F(CalcTest, KindsFollowTheTablesOfTheirEvaluation) {
    Calculator calc;
    calc.SetFields("3 ft", "m");
    EXPECT_EQ(calc.ZKind(), "length");
    EXPECT_EQ(calc.YKind(), "length");
    ResetEngine();  // other tables, as a reload with other names gives
    Fund("m");
    Type("distance", Dims({1}));
    Unit("ft", "0.3048 m");
    calc.SetYText("ft");
    EXPECT_EQ(calc.XKind(), "length");
    EXPECT_EQ(calc.YKind(), "distance");
    EXPECT_EQ(calc.ZKind(), "distance");
    ResetEngine();
    Fund("m");
    Type("span", Dims({1}));
    calc.SetOperation(Operation::Add);
    EXPECT_EQ(calc.ZKind(), "span");
    calc.SetXText("2 m");
    EXPECT_EQ(calc.XKind(), "span");
}

// A kind shown in Y or Z stays what it was when the field was evaluated,
// whatever X becomes later; Z's text and kind follow each recalculation.
TEST_F(CalcTest, YKeepsItsKindWhenXChanges) {
    Calculator calc;
    calc.SetFields("3 ft", "m");
    calc.SetXText("2 hr");
    EXPECT_EQ(calc.XKind(), "time");
    EXPECT_EQ(calc.YKind(), "length");
    EXPECT_EQ(calc.ZOutput(), "(incompatible dimensions)");
    EXPECT_EQ(calc.ZKind(), "");
    calc.SetYText("s");
    EXPECT_EQ(calc.YKind(), "time");
    EXPECT_EQ(calc.ZOutput(), "7200  s");
    EXPECT_EQ(calc.ZKind(), "time");
    calc.SetXText("1 kg");
    EXPECT_EQ(calc.YKind(), "time");
    EXPECT_EQ(calc.ZKind(), "");
    calc.SetOperation(Operation::Multiply);
    EXPECT_EQ(calc.ZOutput(), "1 kg s");
    EXPECT_EQ(calc.ZKind(), "unknown kind");
    calc.SetFields("2 m", "3 s");
    EXPECT_EQ(calc.ZKind(), "unknown kind");
    EXPECT_EQ(calc.YKind(), "time");
    calc.SetOperation(Operation::Divide);
    EXPECT_EQ(calc.ZKind(), "velocity");
}

TEST_F(CalcTest, RefusalKeepsTheLastResultButMarksItInvalid) {
    Calculator calc;
    calc.SetOperation(Operation::Add);
    calc.SetFields("1 m", "2 m");
    ASSERT_TRUE(calc.DragZ());
    EXPECT_EQ(calc.QtyZ().Name, "3 m");
    calc.SetYText("2 s");
    EXPECT_TRUE(calc.ZInvalid());
    EXPECT_EQ(calc.QtyZ().Name, "3 m");
    EXPECT_EQ(calc.QtyZ().Value, 3.0);
    EXPECT_FALSE(calc.DragZ());
}

TEST_F(CalcTest, IntermediateOverflowStillGivesAResultInRange) {
    SetDefaultUnit("bigarea", 1e300, Dims({2}), true);
    Calculator calc;
    calc.SetOperation(Operation::Multiply);
    calc.SetFields("1e200 m", "1e200 m");
    EXPECT_EQ(calc.ZOutput(), "1E100 bigarea");
    EXPECT_FALSE(calc.ZInvalid());
}

TEST_F(CalcTest, ResultThatRoundsPastTheLargestDoubleIsRefused) {
    Calculator calc;
    calc.SetXText("1.7976931348623157e308");
    EXPECT_EQ(calc.ZOutput(), "1.79769E308  ");
    SigDigits = 15;
    calc.Recalculate();
    EXPECT_EQ(calc.ZOutput(), OutOfRangeText);
    EXPECT_TRUE(calc.ZInvalid());
}

TEST_F(CalcTest, MemoryCellsAndDrags) {
    Calculator calc;
    calc.SetOperation(Operation::Add);
    calc.SetFields("1 ft", "2 ft");

    calc.StoreInCell(MemoryCell::B, *calc.DragZ());
    EXPECT_EQ(calc.SelectedCell(), MemoryCell::B);
    EXPECT_EQ(calc.MemText(), "0.9144 m");
    EXPECT_EQ(calc.MemKind(), "length");

    // X carries its field text as typed.
    calc.SetXText("3 FT");
    calc.StoreInCell(MemoryCell::C, *calc.DragX());
    EXPECT_EQ(calc.MemText(), "3 FT");

    // An empty cell is selected but not dragged.
    EXPECT_FALSE(calc.DragCell(MemoryCell::A));
    EXPECT_EQ(calc.SelectedCell(), MemoryCell::A);
    EXPECT_EQ(calc.MemKind(), "(empty)");

    // B onto X puts Z's text into X and recomputes.
    calc.DropOnX(*calc.DragCell(MemoryCell::B));
    EXPECT_EQ(calc.XText(), "0.9144 m");
    EXPECT_EQ(calc.ZOutput(), "1.524 m");

    // Invalid operands cannot be dragged.
    calc.SetYText("2 furlong");
    EXPECT_FALSE(calc.DragY());
    EXPECT_FALSE(calc.DragZ());

    calc.ClearCells();
    EXPECT_EQ(calc.MemText(), "");
    EXPECT_EQ(calc.MemKind(), "(empty)");
    EXPECT_FALSE(calc.DragCell(MemoryCell::B));
}

// A converted Z carries a text but no value of its own; dropping it on an X
// that already shows the same text must not replace X's value.
TEST_F(CalcTest, DropOfAConvertedZKeepsXsValue) {
    Calculator calc;
    calc.SetFields("1 inch", "cm");
    const Quantity z = *calc.DragZ();
    calc.SetXText("2.54  cm");
    calc.DropOnX(z);
    EXPECT_DOUBLE_EQ(calc.QtyX().Value, 0.0254);
    EXPECT_EQ(calc.ZOutput(), "2.54  cm");
}

}  // namespace
}  // namespace kelunor::test
