// Message boxes and the end of the program on the desktop, and their test
// doubles. The program installs QtMessageSink and QtProgramEnder with
// SetMessageSink / SetProgramEnder (engine/host.h); tests install
// ScriptedMessages, which answers the boxes a test expects and reports every
// other box as a failure, and ThrowingEnder.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host.h"

class QWidget;

namespace kelunor {

// Modal QMessageBox over the active window: Critical, Warning or Information
// for the stop, exclamation and information icons, the title "KELUNOR" when
// none is given. Texts are shown as plain text (never as markup), with the
// program's carriage-return/line-feed pairs as line breaks.
class QtMessageSink final : public MessageSink {
public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
};

// Ends the process at once: every window closes with it.
class QtProgramEnder final : public ProgramEnder {
public:
    [[noreturn]] void End(int status) override;
};

// The box a test expects next, and how the user answers it.
struct ExpectedBox {
    std::string title{};
    // Compared whole, unless textContains is set.
    std::optional<std::string> text{};
    std::optional<std::string> textContains{};
    std::optional<MsgIcon> icon{};
    MsgAnswer answer = MsgAnswer::Ok;
    // Runs while the box is up, to look at what the user sees behind it.
    std::function<void()> whileShown{};
};

struct ShownBox {
    std::string text;
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
};

// Answers the expected boxes in the order given. A box that differs from the
// next expected one, or comes when none is expected, is reported through the
// failure callback and answered with the button that declines (Ok, No or
// Cancel).
class ScriptedMessages final : public MessageSink {
public:
    using Failure = std::function<void(const std::string& what)>;
    explicit ScriptedMessages(Failure onFailure);

    void Expect(ExpectedBox box);
    // Shorthand: a box with this title (any text) answered with `answer`.
    void Expect(const std::string& title, MsgAnswer answer = MsgAnswer::Ok);

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;

    const std::vector<ShownBox>& Shown() const { return shown_; }
    // Titles of the expected boxes that have not appeared.
    std::vector<std::string> Pending() const;

private:
    Failure onFailure_;
    std::deque<ExpectedBox> expected_;
    std::vector<ShownBox> shown_;
};

// Throws ProgramEnded with the status (for tests of the engine's fatal ends).
class ThrowingEnder final : public ProgramEnder {
public:
    [[noreturn]] void End(int status) override { throw ProgramEnded{status}; }
};

}  // namespace kelunor
