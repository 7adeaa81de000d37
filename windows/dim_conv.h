// The calculator window: the X, Y and Z rows, the operation choice, the three
// memory cells with dragging between them, and the menus that open every
// other window. Its start-up sequence loads the definitions. The arithmetic
// and every text of the rows come from Calculator; this file binds widgets.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "calc/calculator.h"

class QAction;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QRadioButton;

namespace kelunor {

class Defn;
class StatusLine;
class WordCompleter;
struct EditDefinitionsHooks;
class Loading;
class Temperature;
namespace ui {
class CaptionFrame;
}

// The MIME type of a quantity dragged between the places of the window (and
// between running copies of the program). Drops of any other type are refused.
inline constexpr const char* QuantityMimeType = "application/x-kelunor-quantity";

// The carried quantity as MIME data (its text is calc/drag_text.h's, and its
// name goes along as plain text for other programs), and back; nothing when
// the data is not a well-formed quantity of this program.
std::unique_ptr<QMimeData> QuantityMime(const Quantity& q);
std::optional<Quantity> QuantityFromMime(const QMimeData* data);

// A big caption ("X:", "A" ...) that starts drags on a mouse press and, when it
// is a drop target, turns grey while a quantity is dragged over it.
class DragLabel final : public QLabel {
    Q_OBJECT

public:
    DragLabel(const QString& text, bool dropTarget, QWidget* parent);

    std::function<void()> onPress;
    std::function<void(const Quantity&)> onDrop;

    bool highlighted() const { return highlighted_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setHighlighted(bool on);
    bool highlighted_ = false;
};

class DimConv final : public QMainWindow {
    Q_OBJECT

public:
    explicit DimConv(Loading* loading = nullptr, QWidget* parent = nullptr);
    ~DimConv() override;

    // The start-up sequence: message texts, the help-file and decimal
    // separator checks, loading the definitions, the initial state. Shows
    // the window at its end. False when the program is to end (the box has
    // been shown and the quit action called).
    bool startUp();

    // What ends the program (closing the window, "Yes, Really Exit", a fatal
    // start-up error). Ends the process by default; tests record instead.
    void setQuitAction(std::function<void(int status)> quit) { quit_ = std::move(quit); }

    // Runs a drag that the window has prepared; by default QDrag::exec.
    // Tests replace it, as headless platforms carry no drags.
    using DragRunner = std::function<void(DragLabel* source, std::unique_ptr<QMimeData> data)>;
    void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

    // For the other windows.
    QLineEdit* txtX() const { return ui_.txtX; }
    QLineEdit* txtY() const { return ui_.txtY; }
    Calculator& calculator() { return calc_; }
    // Appends one blank to the X field, so that everything is recomputed
    // under new output settings or defaults (the engine's RefreshCalculator).
    void refresh();
    // After the definitions were reloaded: X and Y evaluated again, the
    // memory cells emptied.
    void afterReload();
    // The quantity of the last drag.
    const Quantity& dragQuantity() const { return dragQty_; }

    // Menu actions that open the companion windows.
    void showDefinitions();
    void editDefinitions();
    // What the edit flow does to this window: disables it while the editor
    // runs, unloads the browser, resets after a good reload, ends the program.
    EditDefinitionsHooks editHooks();
    void showNumericFormat();
    void showTemperature();
    void showAbout();

    // Whether the start-up found the help file (F1 help is offered only then).
    bool helpFileFound() const { return helpFound_; }

    // Ends the program through the quit action.
    void endProgram(int status = 0);

    struct Controls {
        ui::CaptionFrame* Frame1 = nullptr;
        QRadioButton *optCnv = nullptr, *optAdd = nullptr, *optSub = nullptr, *optMul = nullptr,
                     *optDiv = nullptr;
        ui::CaptionFrame* Frame2 = nullptr;
        QRadioButton *optA = nullptr, *optB = nullptr, *optC = nullptr;
        DragLabel *lblBigA = nullptr, *lblBigB = nullptr, *lblBigC = nullptr;
        QLabel *lblMem = nullptr, *lblMemkind = nullptr;
        DragLabel* lblBigX = nullptr;
        QLabel *lblX = nullptr, *lblXkind = nullptr;
        QLineEdit* txtX = nullptr;
        QPushButton* butXclear = nullptr;
        DragLabel* lblBigY = nullptr;
        QLabel *lblY = nullptr, *lblYkind = nullptr;
        QLineEdit* txtY = nullptr;
        QPushButton *butYclear = nullptr, *butYdefault = nullptr;
        DragLabel* lblBigZ = nullptr;
        QLabel *lblZ = nullptr, *lblZkind = nullptr, *lblZoutput = nullptr;
        QPushButton* butExplain = nullptr;
        // Below the controls: how the field with the focus (or the one that
        // had it last) was read, or why it is refused or waiting.
        StatusLine* lblStatus = nullptr;
        WordCompleter *completerX = nullptr, *completerY = nullptr;
        QMenu *mnuExit = nullptr, *mnuOptions = nullptr, *mnuHelp = nullptr;
        QAction* mnuReallyExit = nullptr;
        QAction *mnuShow = nullptr, *mnuDefine = nullptr, *mnuNumeric = nullptr, *mnuTemp = nullptr;
        QAction *mnuIns = nullptr, *mnuSearch = nullptr, *mnuAbout = nullptr;
    };
    // The controls, built now if they are not yet.
    const Controls& controls();

    static constexpr int HelpContext = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void installRefresh();
    void build();
    QWidget* buildClientArea();
    void buildControls(QWidget* area);
    void buildOperations(QWidget* area);
    void buildMemoryCells(QWidget* area);
    void buildXRow(QWidget* area);
    void buildYRow(QWidget* area);
    void buildZRow(QWidget* area);
    void buildRules(QWidget* area);
    void buildStatusLine(QWidget* area);
    void connectFields();
    void setKeyboardOrder();
    void buildMenus();
    void fitFonts(QWidget* area);
    void centreOnScreen();

    // Copies the calculator's texts into the labels and the default button.
    void showState();
    void showMemoryCell();
    void showStatus();
    void xChanged(const QString& text);
    void yChanged(const QString& text);
    void operationClicked(Operation op);
    void cellClicked(MemoryCell c);
    void explain();
    void useYDefault();
    void startDrag(DragLabel* source, std::optional<Quantity> q);
    void dropOnField(QLineEdit* field, const Quantity& q);
    void dropOnCell(MemoryCell c, const Quantity& q);
    QRadioButton* cellButton(MemoryCell c) const;
    void focusX();
    static void execDrag(DragLabel* source, std::unique_ptr<QMimeData> data);
    // The keyboard's ways to the cells, the end and Z's text (dim_conv_keys.cpp).
    void installKeys();
    void storeZInCell(MemoryCell c);
    void recallCell(MemoryCell c);
    void copyKeyPressed();
    void showCopyMenu(QLabel* label, const QPoint& at);
    QString wholeText(const QLabel* label) const;

    Controls ui_;
    bool built_ = false;
    Calculator calc_;
    Quantity dragQty_;
    Loading* loading_ = nullptr;
    // The field the status line speaks of.
    QLineEdit* statusField_ = nullptr;
    bool helpFound_ = false;
    // The modeless companion windows have no parent, so that disabling the
    // calculator while the editor runs leaves them working.
    QPointer<Defn> defn_;
    QPointer<Temperature> temperature_;
    std::function<void(int)> quit_;
    DragRunner dragRunner_;
};

}  // namespace kelunor
