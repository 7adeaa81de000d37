// Small tables, scripted message and input boxes, and a program directory of
// its own, for the tests of the companion windows and the edit flow.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/help.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/state.h"
#include "engine/tables.h"
#include "tests/support/qt_doubles.h"

namespace kelunor::test {

// Counts RefreshCalculator calls.
inline void CountRefresh(void* counter) { ++*static_cast<int*>(counter); }

inline DimVector Dims(std::initializer_list<int> v) {
    DimVector d{};
    int i = 1;
    for (int x : v) d[i++] = static_cast<int16_t>(x);
    return d;
}

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programDir = dir.path().toStdString() + "/prog dir";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(programDir)));
        SetProgramDirectory(programDir);
        SetMessageSink(&messages);
        SetInputSink(&inputs);
        SetProgramEnder(&ender);
        SetHelpService(&help);
        ResetEngine();
        SetRefreshCalculator(&CountRefresh, &refreshes);
    }

    void TearDown() override {
        EXPECT_TRUE(messages.Pending().empty())
            << "a message box did not appear: " << messages.Pending().front();
        EXPECT_EQ(inputs.PendingCount(), 0u) << "an input box did not appear";
        SetRefreshCalculator(nullptr, nullptr);
        SetHelpService(nullptr);
        SetProgramEnder(nullptr);
        SetInputSink(nullptr);
        SetMessageSink(nullptr);
    }

    // m, kg, s; lengths ft and mile, mass g, time hr, frequency with its one
    // unit hertz, the dimensionless percent; area without any unit. Types and
    // prefixes are defined out of alphabetical order.
    void BuildTables() {
        Fund("m");
        Fund("kg");
        Fund("s");
        AppendPrefix({"k", 1000});
        AppendPrefix({"c", 0.01});
        AppendPrefix({"i", 0.0254});
        Unit("ft", "0.3048 m");
        Unit("mile", "1609.344 m");
        Unit("g", "0.001 kg");
        Unit("hr", "3600 s");
        Unit("hertz", "1/s");
        Unit("percent", "0.01");
        AppendType({"velocity", Dims({1, 0, -1})});
        AppendType({"length", Dims({1})});
        AppendType({"time", Dims({0, 0, 1})});
        AppendType({"mass", Dims({0, 1})});
        AppendType({"area", Dims({2})});
        AppendType({"frequency", Dims({0, 0, -1})});
        AppendType({"number", ZeroDims});
        GrowForEntry(Types, 1, TypeBlock);
        Types[0].Name = "unknown type";
        SetDefaultUnit(" ", 1.0, ZeroDims, true);
    }

    void WriteFile(const std::string& name, const std::string& content) {
        std::ofstream(programDir + "/" + name, std::ios::binary) << content;
    }

    std::string ReadFile(const std::string& name) {
        std::ifstream in(programDir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A box this test expects, by title, text and icon.
    void ExpectBox(const std::string& title, const std::string& text, MsgIcon icon,
                   MsgAnswer answer = MsgAnswer::Ok) {
        ExpectedBox box;
        box.title = title;
        box.text = text;
        box.icon = icon;
        box.answer = answer;
        messages.Expect(box);
    }

    QTemporaryDir dir;
    std::string programDir;
    ScriptedMessages messages;
    ScriptedInputs inputs;
    ThrowingEnder ender;
    RecordingHelp help;
    int refreshes = 0;

private:
    static void Fund(const std::string& name) {
        ++FundCount;
        const DimVector d = UnitDims(FundCount);
        AppendUnit({name, 1.0, d});
        SetDefaultUnit(name, 1.0, d, false);
    }
    static void Unit(const std::string& name, const std::string& expr) {
        const Evaluation e = EvaluateExpression(expr, LevelSum);
        ASSERT_EQ(e.code, ErrNone) << expr;
        AppendUnit({name, e.value, e.dims});
        SetDefaultUnit(name, e.value, e.dims, false);
    }
};

}  // namespace kelunor::test
