// Starting the text editor on the user definitions file and waiting until it
// has ended, while the rest of the program keeps handling its windows.
//
// The editor is $VISUAL when that is set (split into words the way a shell
// splits them, but never run through a shell), otherwise the first of a few
// common desktop editors found on PATH, each with the option that keeps its
// process alive until the file is closed. The file path is always passed as
// one argument of its own.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QWidget;

namespace kelunor {

// Splits text into words as a POSIX shell would, without any expansion:
// blanks, tabs and newlines separate words; '...' is taken literally; inside
// "..." a backslash escapes only $ ` " \ and newline; outside quotes a
// backslash escapes the next character. False, with the reason, for an
// unterminated quote or a trailing backslash.
bool SplitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& error);

struct EditorCommand {
    QString program;
    QStringList arguments;  // before the file path
};

struct KnownEditor {
    const char* program;
    const char* waitOption;  // nullptr when the editor waits by itself
};

// The desktop editors tried in this order when VISUAL is not set.
extern const std::vector<KnownEditor> KnownEditors;

// The command that stands for the editor, from VISUAL or from PATH. A VISUAL
// of blanks only (blanks, tabs, newlines) counts as not set. False, with a
// text for the user that names VISUAL, when VISUAL cannot be split or splits
// into no words or an empty first word; false too when no editor is found.
bool FindEditorCommand(EditorCommand& command, std::string& error);

enum class EditorRun {
    Finished,       // the editor ran and has ended
    FailedToStart,  // failure holds the reason; nothing was disabled
    Abandoned,      // the program is ending while the editor still runs
};

// Starts the editor on path and waits in a nested event loop until it ends.
// The widget is disabled from the moment the editor has started until it has
// ended; the program's other windows keep working. When the program ends
// during the wait the editor is left running, so that no edits are lost.
EditorRun RunEditor(const QString& path, QWidget* disableWhileRunning, std::string& failure);

}  // namespace kelunor
