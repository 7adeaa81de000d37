#include "tests/support/engine_host.h"

#include <gtest/gtest.h>

namespace kelunor::test {

StrictHost::StrictHost() {
    SetMessageSink(this);
    SetProgramEnder(this);
}

StrictHost::~StrictHost() {
    SetMessageSink(nullptr);
    SetProgramEnder(nullptr);
}

MsgAnswer StrictHost::Show(const std::string& text, const std::string& title, MsgIcon, MsgButtons) {
    lastText = text;
    if (!expectBox) ADD_FAILURE() << "unexpected message box: " << title << ": " << text;
    return MsgAnswer::Ok;
}

void StrictHost::End(int status) { throw ProgramEnded{status}; }

RecordingHost::RecordingHost() {
    SetMessageSink(this);
    SetProgramEnder(this);
}

RecordingHost::~RecordingHost() {
    SetMessageSink(nullptr);
    SetProgramEnder(nullptr);
}

MsgAnswer RecordingHost::Show(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) {
    boxes.push_back({text, title, icon, buttons});
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

void RecordingHost::End(int status) { throw ProgramEnded{status}; }

RecordingView::RecordingView() { SetLoadingView(this); }
RecordingView::~RecordingView() { SetLoadingView(nullptr); }

void RecordingView::BeginLoad() { log.push_back("begin"); }

void RecordingView::ClearFundamentals() {
    log.push_back("clear");
    fundamentals.clear();
}

void RecordingView::AddFundamental(const std::string& line) { fundamentals.push_back(line); }

void RecordingView::SetStartEnabled(bool enabled) {
    log.push_back(enabled ? "start on" : "start off");
    startEnabled = enabled;
}

void RecordingView::SetCaption(const std::string& c) {
    log.push_back("caption " + c);
    caption = c;
}

void RecordingView::SetWarningVisible(bool visible) { warning = visible; }

void RecordingView::ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2,
                               int nu3) {
    counts = {np1, np2, np3, nk1, nk2, nk3, nu1, nu2, nu3};
}

void RecordingView::SetBusy(bool b) {
    log.push_back(b ? "busy" : "not busy");
    busy = b;
}

}  // namespace kelunor::test
