// The input box: a prompt, a title and an initial text; the text typed, or
// the empty text when the user cancels. Windows call InputBox; the program
// installs QtInputSink, tests ScriptedInputs.
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace kelunor {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual std::string Ask(const std::string& prompt, const std::string& title,
                            const std::string& initial) = 0;
};

// nullptr restores the default, which answers every box with the empty text.
void SetInputSink(InputSink* sink);
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& initial = {});

// QInputDialog over the active window; the title "KELUNOR" when none is given.
class QtInputSink final : public InputSink {
public:
    std::string Ask(const std::string& prompt, const std::string& title, const std::string& initial) override;
};

// Answers the expected boxes in order; a box with another title, or one that
// comes when none is expected, is reported through the failure callback and
// answered as cancelled.
class ScriptedInputs final : public InputSink {
public:
    using Failure = std::function<void(const std::string& what)>;
    explicit ScriptedInputs(Failure onFailure) : onFailure_(std::move(onFailure)) {}

    void Expect(const std::string& title, const std::string& reply) { expected_.push_back({title, reply}); }
    std::string Ask(const std::string& prompt, const std::string& title, const std::string& initial) override;
    size_t PendingCount() const { return expected_.size(); }

private:
    struct Reply {
        std::string title, reply;
    };
    Failure onFailure_;
    std::deque<Reply> expected_;
};

}  // namespace kelunor
