#include "platform/input_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "engine/host.h"

namespace kelunor {
namespace {

class CancellingSink final : public InputSink {
public:
    std::string Ask(const std::string&, const std::string&, const std::string&) override { return {}; }
};

CancellingSink cancelling;
InputSink* current = &cancelling;

}  // namespace

void SetInputSink(InputSink* sink) { current = sink ? sink : &cancelling; }

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& initial) {
    return current->Ask(prompt, title, initial);
}

std::string QtInputSink::Ask(const std::string& prompt, const std::string& title,
                             const std::string& initial) {
    QString p = QString::fromStdString(prompt);
    p.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(),
                                               QString::fromStdString(title.empty() ? ProgramTitle : title),
                                               p, QLineEdit::Normal, QString::fromStdString(initial), &ok);
    return ok ? text.toStdString() : std::string();
}

}  // namespace kelunor
