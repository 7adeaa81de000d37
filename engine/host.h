// The engine's only ways out: message boxes, ending the program, and the
// loading window's view. The program binds them to Qt; the command-line
// companion to standard error; tests and fuzz targets to recorders.
#pragma once

#include <string>

namespace kelunor {

// Title shown by message boxes that have none of their own.
inline constexpr const char* ProgramTitle = "KELUNOR";

enum class MsgIcon { None, Stop, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons) = 0;
};

// Ends the program after a fatal message has been shown. Must not return;
// tests install one that throws ProgramEnded.
class ProgramEnder {
public:
    virtual ~ProgramEnder() = default;
    [[noreturn]] virtual void End(int status) = 0;
};

struct ProgramEnded {
    int status;
};

// What LoadDefinitions shows while it works (the loading window).
class LoadingView {
public:
    virtual ~LoadingView() = default;
    // Shows the loading window and hides the calculator window.
    virtual void BeginLoad() = 0;
    virtual void ClearFundamentals() = 0;
    virtual void AddFundamental(const std::string& line) = 0;
    virtual void SetStartEnabled(bool enabled) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetWarningVisible(bool visible) = 0;
    // Nine counts: prefixes, types, units, each for DEF, USR and total.
    // Shown at once (the window is redrawn before loading goes on).
    virtual void ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2,
                            int nu3) = 0;
    // The screen-wide busy pointer.
    virtual void SetBusy(bool busy) = 0;
    // The load is over, refused lines or not: the window shows its final
    // state at once.
    virtual void EndLoad() {}
};

// Installs the sinks; nullptr restores the defaults (messages to standard
// error, ending with std::exit, no loading view).
void SetMessageSink(MessageSink* sink);
void SetProgramEnder(ProgramEnder* ender);
void SetLoadingView(LoadingView* view);

// The answer of a box closed without a choice (its frame, Esc): No, Cancel or Ok.
inline MsgAnswer Declining(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::OkCancel: return MsgAnswer::Cancel;
        case MsgButtons::Ok: break;
    }
    return MsgAnswer::Ok;
}

MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok);
[[noreturn]] void EndProgram(int status);
LoadingView* CurrentLoadingView();  // never null: a silent view when none is set

// An internal consistency failure: a stop box with the text, then the end.
[[noreturn]] void InternalError(const std::string& text);

// Carriage return and line feed, used inside every composed message.
inline constexpr const char* LineBreak = "\r\n";

}  // namespace kelunor
