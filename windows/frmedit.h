// Editing the user definitions: the confirmation window, and the flow that
// opens KELUNOR.USR in the text editor, waits for the editor to end and
// reloads all definitions, going back into the editor while the file has a
// format error.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace kelunor {

// 1 when the user chose Edit in the confirmation window, 0 for Cancel.
extern int16_t EditChoice;

class FrmEdit : public QDialog {
public:
    explicit FrmEdit(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* butEdit;
    QPushButton* butHelp;
    QPushButton* butCancel;

protected:
    // Closing the window by its frame, or with Esc, counts as Cancel.
    void reject() override;
};

// The confirmation window's explanation.
std::string EditExplanation();

// What the flow needs from the calculator window.
struct EditDefinitionsHooks {
    // Disabled while the editor runs, and the parent of the confirmation.
    QWidget* calculator = nullptr;
    // Unloads the definitions browser, whose lists no longer match the tables.
    std::function<void()> closeBrowser;
    // After a good reload: X and Y evaluated again, Z recomputed, the memory
    // cells emptied.
    std::function<void()> resetCalculator;
    // The user chose to end the program over a format error.
    std::function<void()> endProgram;
    // Reloads the tables: "" or the format-error report. LoadDefinitions
    // when not set.
    std::function<std::string()> reload;
};

// What follows each end of the editor: the tables reloaded, the browser
// unloaded and, after a good reload, the calculator reset. "" or the
// format-error report.
std::string ReloadAfterEdit(const EditDefinitionsHooks& hooks);

// Runs the whole flow, from the confirmation window to the reset after a
// good reload.
void EditDefinitions(const EditDefinitionsHooks& hooks);

}  // namespace kelunor
