// A program directory of its own with small definition files, scripted
// message boxes that fail the test on any box it did not expect, and the
// loading and calculator windows started on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/help.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "tests/gui/modal_windows.h"
#include "tests/support/qt_doubles.h"
#include "windows/dim_conv.h"
#include "windows/loading.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kelunor::test {

// Three fundamental units with a few units, a prefix, a named velocity
// default and a dimensionless dozen.
inline constexpr const char* SmallDefinitions =
    "; small definitions for the window tests\r\n"
    "length: m!\r\n"
    "mass: kg!\r\n"
    "time: s!\r\n"
    "temperature: kelvin!\r\n"
    "length: ft = 0.3048 m\r\n"
    "cm = 0.01 m\r\n"
    "inch = 2.54 cm\r\n"
    "time: hr = 3600 s\r\n"
    "velocity: = m/s\r\n"
    "any: dozen = 12\r\n"
    "kilo # 1000\r\n";

struct StartFiles {
    std::string def = SmallDefinitions;
    bool withDef = true;
    bool withUsr = true;
    std::string usr = "; nothing of my own\r\n";
    bool withHelp = true;
};

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programDir = dir.path().toStdString();
        SetProgramDirectory(programDir);
        SetMessageSink(&messages);
        SetProgramEnder(&ender);
        SetHelpService(&help);
    }

    void TearDown() override {
        for (const std::string& title : messages.Pending())
            ADD_FAILURE() << "expected box never shown: " << title;
        calc.reset();
        loading.reset();
        SetLoadingView(nullptr);
        SetHelpService(nullptr);
        SetMessageSink(nullptr);
        SetProgramEnder(nullptr);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(programDir + "/" + name, std::ios::binary) << text;
    }

    // Creates both windows and writes the files; the start-up has not run.
    void prepare(const StartFiles& files = {}) {
        if (files.withDef) write("KELUNOR.DEF", files.def);
        if (files.withUsr) write("KELUNOR.USR", files.usr);
        if (files.withHelp) write("KELUNOR.HLP", "help\r\n");
        loading = std::make_unique<Loading>();
        SetLoadingView(loading.get());
        calc = std::make_unique<DimConv>(loading.get());
        calc->setQuitAction([this](int status) { quits.push_back(status); });
        calc->setDragRunner([this](DragLabel* source, std::unique_ptr<QMimeData> data) {
            dragSources.push_back(source);
            lastDrag = std::move(data);
        });
    }

    // A first start: KELUNOR.DAT is compiled.
    void start(const StartFiles& files = {}) {
        prepare(files);
        messages.Expect("Kelunor Compiling...");
        ASSERT_TRUE(calc->startUp());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        calc->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    }

    const DimConv::Controls& ui() const { return calc->controls(); }
    QString text(const QLabel* l) const { return l->text(); }

    void type(QLineEdit* field, const QString& keys) {
        field->setFocus();
        QTest::keyClicks(field, keys);
    }

    QTemporaryDir dir;
    std::string programDir;
    ScriptedMessages messages;
    ThrowingEnder ender;
    RecordingHelp help;
    std::unique_ptr<Loading> loading;
    std::unique_ptr<DimConv> calc;
    std::vector<int> quits;
    std::vector<DragLabel*> dragSources;
    std::unique_ptr<QMimeData> lastDrag;
};

}  // namespace kelunor::test
