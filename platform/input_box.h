// The input box: a prompt, a title and an initial text; the text typed, or
// the empty text when the user cancels. Windows call InputBox; the program
// installs QtInputSink, the tests a double of tests/support/.
#pragma once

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

}  // namespace kelunor
