// Test doubles of the desktop's message and input boxes, the end of the
// program and the help service, for the GUI and help tests. A box that a test
// did not expect fails the test (through GoogleTest) and is answered as the
// user who declines would answer it.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/help.h"
#include "engine/host.h"
#include "platform/input_box.h"

namespace kelunor::test {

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

// Answers the expected boxes in the order given and records every box shown.
// A box that differs from the next expected one, or comes when none is
// expected, fails the test and is answered with the button that declines
// (Ok, No or Cancel).
class ScriptedMessages final : public MessageSink {
public:
    void Expect(ExpectedBox box);
    // Shorthand: a box with this title (any text) answered with `answer`.
    void Expect(const std::string& title, MsgAnswer answer = MsgAnswer::Ok);

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;

    const std::vector<ShownBox>& Shown() const { return shown_; }
    // Titles of the expected boxes that have not appeared.
    std::vector<std::string> Pending() const;

private:
    std::deque<ExpectedBox> expected_;
    std::vector<ShownBox> shown_;
};

// Answers input boxes from a script and records what each one asked. A reply
// may name the title its box must carry; a box with another title, or one
// that comes when no reply is left, fails the test and is answered as
// cancelled (the empty text).
class ScriptedInputs final : public InputSink {
public:
    struct AskedBox {
        std::string prompt, title, initial;
    };

    // The next boxes are answered with these replies, whatever their titles.
    void Answer(std::initializer_list<std::string> replies);
    // The next box must have this title; it is answered with reply.
    void Expect(const std::string& title, const std::string& reply);

    std::string Ask(const std::string& prompt, const std::string& title, const std::string& initial) override;

    size_t PendingCount() const { return script_.size(); }
    const std::vector<AskedBox>& Asked() const { return asked_; }

private:
    struct Reply {
        std::optional<std::string> title;
        std::string text;
    };
    std::deque<Reply> script_;
    std::vector<AskedBox> asked_;
};

// Records the help asked for: topic numbers, and SearchRequest for the search
// window, in order.
class RecordingHelp final : public HelpService {
public:
    static constexpr int SearchRequest = -1;
    void ShowTopic(int topic) override { topics.push_back(topic); }
    void ShowSearch() override { topics.push_back(SearchRequest); }
    std::vector<int> topics;
};

// Throws ProgramEnded with the status, so that a test sees the engine's fatal
// ends.
class ThrowingEnder final : public ProgramEnder {
public:
    [[noreturn]] void End(int status) override { throw ProgramEnded{status}; }
};

}  // namespace kelunor::test
