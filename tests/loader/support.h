// A temporary program directory, a host that records message boxes and turns
// the end of the program into an exception, and a loading view that records
// what it is told.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/compiler.h"
#include "engine/datafile.h"
#include "engine/evaluator.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/tables.h"

namespace kelunor::test {

struct Box {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
};

class RecordingHost : public MessageSink, public ProgramEnder {
public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        boxes.push_back({text, title, icon, buttons});
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    [[noreturn]] void End(int status) override { throw ProgramEnded{status}; }
    std::vector<Box> boxes;
};

class RecordingView : public LoadingView {
public:
    void BeginLoad() override { log.push_back("begin"); }
    void ClearFundamentals() override {
        log.push_back("clear");
        fundamentals.clear();
    }
    void AddFundamental(const std::string& line) override { fundamentals.push_back(line); }
    void SetStartEnabled(bool e) override {
        log.push_back(e ? "start on" : "start off");
        startEnabled = e;
    }
    void SetCaption(const std::string& c) override {
        log.push_back("caption " + c);
        caption = c;
    }
    void SetWarningVisible(bool v) override { warning = v; }
    void ShowCounts(int a, int b, int c, int d, int e, int f, int g, int h, int i) override {
        counts = {a, b, c, d, e, f, g, h, i};
    }
    void SetBusy(bool b) override {
        log.push_back(b ? "busy" : "not busy");
        busy = b;
    }
    std::vector<std::string> log, fundamentals;
    std::vector<int> counts;
    bool startEnabled = false, warning = false, busy = false;
    std::string caption;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kelunor-loader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        FillErrorText();
        ResetCounts();
        PrefixTally = TypeTally = UnitTally = {};
        DefChecksum = RecordedDefChecksum = 0;
        ShippedDefChecksum = ShippedDefChecksumValue;
        SetMessageSink(&host);
        SetProgramEnder(&host);
        SetLoadingView(&view);
        SetProgramDirectory(dir);
    }
    void TearDown() override {
        SetMessageSink(nullptr);
        SetProgramEnder(nullptr);
        SetLoadingView(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes a file in the temporary directory and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

    // Compiles text as the definitions file (index 1) or the user file (2).
    std::string Compile(const std::string& text, int index = 1) {
        return CompileDefinitionFile(Write(index == 1 ? "t.def" : "t.usr", text), index,
                                     index == 1 ? "..\\KELUNOR.DEF" : "\\KELUNOR.USR");
    }

    std::string dir;
    RecordingHost host;
    RecordingView view;
};

// The report for a refused line, built from its parts.
std::string Report(const std::string& specific, int line, const std::string& raw,
                   const std::string& label = "..\\KELUNOR.DEF");

DimVector Dims(std::initializer_list<int> v);

}  // namespace kelunor::test
