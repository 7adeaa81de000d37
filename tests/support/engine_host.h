// The engine's ways out (message boxes, ending the program, the loading
// window's view) as test doubles. Each installs itself when made and
// uninstalls itself when gone, and ends the program by throwing ProgramEnded,
// which a test can expect.
#pragma once

#include <string>
#include <vector>

#include "engine/host.h"

namespace kelunor::test {

// Fails the test on any message box it was not told to expect.
class StrictHost : public MessageSink, public ProgramEnder {
public:
    StrictHost();
    ~StrictHost() override;
    StrictHost(const StrictHost&) = delete;
    StrictHost& operator=(const StrictHost&) = delete;

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
    [[noreturn]] void End(int status) override;

    bool expectBox = false;
    std::string lastText;
};

struct Box {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
};

// Keeps every message box; a question is answered yes, any other box OK.
class RecordingHost : public MessageSink, public ProgramEnder {
public:
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
    [[noreturn]] void End(int status) override;

    std::vector<Box> boxes;
};

// Keeps what the loader shows: the fundamental units, the counts, the state
// of the window, and a log of the calls that change it.
class RecordingView : public LoadingView {
public:
    RecordingView();
    ~RecordingView() override;
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    void BeginLoad() override;
    void ClearFundamentals() override;
    void AddFundamental(const std::string& line) override;
    void SetStartEnabled(bool enabled) override;
    void SetCaption(const std::string& caption) override;
    void SetWarningVisible(bool visible) override;
    void ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2, int nu3) override;
    void SetBusy(bool busy) override;

    std::vector<std::string> log, fundamentals;
    std::vector<int> counts;
    bool startEnabled = false, warning = false, busy = false;
    std::string caption;
};

}  // namespace kelunor::test
