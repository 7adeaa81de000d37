// Message boxes and the end of the program on the desktop. The program
// installs QtMessageSink and QtProgramEnder with SetMessageSink /
// SetProgramEnder (engine/host.h); the tests' doubles are in tests/support/.
#pragma once

#include <string>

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

}  // namespace kelunor
