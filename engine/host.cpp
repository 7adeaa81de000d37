/*
 * Routes messages, program end and loading progress through three replaceable pointers, each
 * starting at a built-in default object. Installed objects are not owned here, so they must stay
 * alive until replaced. An internal error uses two of these routes in turn, first the message
 * sink, then the ender.
 */
#include "engine/host.h"

#include <cstdio>
#include <cstdlib>

namespace kelunor {
namespace {

class StderrSink final : public MessageSink {
public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        // Information texts are dropped; the other icons, None included, print as title, colon and
        // text.
        if (icon != MsgIcon::Information) {
            std::fputs((title + ": " + text + "\n").c_str(), stderr);
        }
        // Without a person to ask, the answer that changes nothing.
        if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
        if (buttons == MsgButtons::OkCancel) return MsgAnswer::Cancel;
        return MsgAnswer::Ok;
    }
};

class ExitEnder final : public ProgramEnder {
public:
    [[noreturn]] void End(int status) override { std::exit(status); }
};

class SilentView final : public LoadingView {
public:
    void BeginLoad() override {}
    void ClearFundamentals() override {}
    void AddFundamental(const std::string&) override {}
    void SetStartEnabled(bool) override {}
    void SetCaption(const std::string&) override {}
    void SetWarningVisible(bool) override {}
    void ShowCounts(int, int, int, int, int, int, int, int, int) override {}
    void SetBusy(bool) override {}
};

StderrSink defaultSink;
ExitEnder defaultEnder;
SilentView silentView;
// These start at static objects and the setters swap null for them, so callers need no null check.
MessageSink* sink = &defaultSink;
ProgramEnder* ender = &defaultEnder;
LoadingView* view = &silentView;

}  // namespace

void SetMessageSink(MessageSink* s) { sink = s ? s : &defaultSink; }
void SetProgramEnder(ProgramEnder* e) { ender = e ? e : &defaultEnder; }
void SetLoadingView(LoadingView* v) { view = v ? v : &silentView; }

MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) {
    return sink->Show(text, title, icon, buttons);
}

void EndProgram(int status) {
    // An ender may also leave by throwing, as with ProgramEnded; the exit below is then skipped.
    ender->End(status);
    std::exit(status);  // an ender that returns still ends the program
}

LoadingView* CurrentLoadingView() { return view; }

void InternalError(const std::string& text) {
    // The message goes first because EndProgram never returns; by default 70 becomes the exit
    // status.
    ShowMessage(text, ProgramTitle, MsgIcon::Stop);
    EndProgram(70);
}

}  // namespace kelunor
