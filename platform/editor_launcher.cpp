#include "platform/editor_launcher.h"

#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <cstdlib>

#include "engine/text.h"

namespace kelunor {

// Each of these keeps the process that was started alive until its window
// with the file is closed; without the option some of them would hand the
// file to an editor that is already running and end at once.
const std::vector<KnownEditor> KnownEditors = {
    {"gedit", "--wait"}, {"gnome-text-editor", "--standalone"}, {"kate", "--block"},
    {"kwrite", nullptr}, {"geany", "--new-instance"},
};

bool SplitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;  // a word has begun (it may be empty, as in "")
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= n) {
                error = "it ends in a backslash";
                return false;
            }
            if (text[i + 1] != '\n') {  // backslash-newline joins lines
                word.push_back(text[i + 1]);
                inWord = true;
            }
            i += 2;
        } else if (c == '\'') {
            const size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) {
                error = "a single quote is not closed";
                return false;
            }
            word.append(text, i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    const char e = text[i + 1];
                    if (e == '$' || e == '`' || e == '"' || e == '\\') {
                        word.push_back(e);
                        i += 2;
                        continue;
                    }
                    if (e == '\n') {
                        i += 2;
                        continue;
                    }
                }
                word.push_back(d);
                ++i;
            }
            if (!closed) {
                error = "a double quote is not closed";
                return false;
            }
            inWord = true;
        } else {
            word.push_back(c);
            inWord = true;
            ++i;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

namespace {

const char* const SetVisualAdvice =
    "Set the environment variable VISUAL to the command of a text editor that stays open "
    "until you close the file, for example VISUAL=\"gedit --wait\", and start KELUNOR again.";

// The blanks that SplitCommandWords separates words at.
constexpr std::string_view CommandBlanks = " \t\n";

}  // namespace

bool FindEditorCommand(EditorCommand& command, std::string& error) {
    const char* visual = std::getenv("VISUAL");
    if (visual != nullptr && !IsBlank(visual, CommandBlanks)) {
        std::vector<std::string> words;
        std::string why;
        // Quotes or a backslash-newline can leave no words, or an empty first
        // one, from a VISUAL that is not blank: the user meant a program and
        // none is named, so neither a guess from PATH nor a start is tried.
        if (SplitCommandWords(visual, words, why)) {
            if (words.empty()) {
                why = "it names no program";
            } else if (words.front().empty()) {
                why = "its first word, the program, is empty";
            }
        }
        if (!why.empty()) {
            error = "The environment variable VISUAL can not be read as a command: " + why + ".  " +
                    SetVisualAdvice;
            return false;
        }
        command.program = QString::fromStdString(words.front());
        command.arguments.clear();
        for (size_t i = 1; i < words.size(); ++i) command.arguments << QString::fromStdString(words[i]);
        return true;
    }
    for (const KnownEditor& editor : KnownEditors) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(editor.program));
        if (found.isEmpty()) continue;
        command.program = found;
        command.arguments.clear();
        if (editor.waitOption != nullptr) command.arguments << QString::fromLatin1(editor.waitOption);
        return true;
    }
    error = std::string("No text editor was found.  ") + SetVisualAdvice;
    return false;
}

EditorRun RunEditor(const QString& path, QWidget* disableWhileRunning, std::string& failure) {
    EditorCommand command;
    if (!FindEditorCommand(command, failure)) return EditorRun::FailedToStart;

    auto* process = new QProcess;
    process->setProgram(command.program);
    process->setArguments(command.arguments + QStringList{path});
    // The editor's messages go where the program's go, and it reads nothing
    // from the program, so no pipe can fill up and stall it.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());

    QPointer<QWidget> widget = disableWhileRunning;
    bool failedToStart = false;
    bool ended = false;
    QEventLoop loop;
    QObject::connect(process, &QProcess::started, &loop, [widget] {
        if (widget) widget->setEnabled(false);
    });
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    process->start();
    if (!failedToStart && !ended) loop.exec();
    if (widget) widget->setEnabled(true);

    if (failedToStart) {
        failure = process->errorString().toStdString();
        delete process;
        return EditorRun::FailedToStart;
    }
    if (!ended) {
        // The loop ended because the program is quitting. Destroying the
        // QProcess would kill the editor with the user's unsaved work, so it
        // is left to run on its own.
        process->disconnect();
        return EditorRun::Abandoned;
    }
    delete process;
    return EditorRun::Finished;
}

}  // namespace kelunor
