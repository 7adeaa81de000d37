// The calculator window: construction, the start-up sequence, the fields
// and the operation, and the window's own events. Its controls are built in
// dim_conv_layout.cpp, its menus in dim_conv_menus.cpp, its memory cells and
// dragging in dim_conv_memory.cpp.
#include "windows/dim_conv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "calc/field_status.h"
#include "engine/evaluator.h"
#include "engine/fileio.h"
#include "engine/format.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/state.h"
#include "engine/suggest.h"
#include "windows/accessible_names.h"
#include "windows/defn.h"
#include "windows/layout.h"
#include "windows/loading.h"
#include "windows/result_label.h"
#include "windows/status_line.h"
#include "windows/temperat.h"
#include "windows/tooltips.h"

namespace kelunor {
namespace {

const char* const HelpMissingTitle = "Kelunor help will not be available.";
const char* const FatalFormatTitle = "Fatal KELUNOR format error !";

std::string DecimalSeparatorMessage() {
    const std::string q = "\"";
    return "This program will not work with your current " + q + "international settings" + q + " " +
           "for number format.  Because the data files contain periods as " +
           "the decimal separator, Kelunor will only run if you first " +
           "change the numeric format.  (Start it with LC_NUMERIC set to a locale whose decimal separator " +
           "is a period, for example LC_NUMERIC=C.) ";
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

DimConv::DimConv(Loading* loading, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      loading_(loading) {
    setObjectName("dim_conv");
    setWindowTitle("Kelunor");
    setProperty("helpContext", HelpContext);

    quit_ = [](int status) { EndProgram(status); };
    dragRunner_ = &DimConv::execDrag;

    if (loading_) loading_->setCalculator(this);
    installRefresh();
}

// The controls are built when they are first needed: at start-up once the
// definitions have loaded, so that the loading window is ready without
// waiting for a window that it hides.
void DimConv::build() {
    if (built_) return;
    built_ = true;
    QWidget* area = buildClientArea();
    buildControls(area);
    buildMenus();
    ApplyAccessibleNames(this);
    fitFonts(area);
    ApplyTooltips(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    showState();
}

const DimConv::Controls& DimConv::controls() {
    build();
    return ui_;
}

void DimConv::installRefresh() {
    SetRefreshCalculator([](void* self) { static_cast<DimConv*>(self)->refresh(); }, this);
}

DimConv::~DimConv() {
    SetRefreshCalculator(nullptr, nullptr);
    delete defn_.data();
    delete temperature_.data();
}

bool DimConv::startUp() {
    // A fresh engine clears the refresh action too: the window installs it again.
    ResetEngine();
    installRefresh();

    const std::string helpFile = FileFor("HLP");
    helpFound_ = IsOrdinaryFile(helpFile);
    if (!helpFound_) {
        ShowMessage("File KELUNOR.HLP not found.  You must include it in the " +
                        DisplayPath(CurrentFiles().shareDir) + " directory to use the help features.",
                    HelpMissingTitle, MsgIcon::Exclamation);
    }

    // The program writes its numbers itself, with the period whatever the
    // locale; the check guards that formatting.
    const std::string probe = FormatNumber(1.1);
    if (probe.size() < 2 || probe[1] != '.') {
        ShowMessage(DecimalSeparatorMessage(), ProgramTitle, MsgIcon::Exclamation);
        endProgram(1);
        return false;
    }

    const std::string report = LoadDefinitions();
    if (!report.empty()) {
        ShowMessage(report, FatalFormatTitle, MsgIcon::Stop);
        endProgram(1);
        return false;
    }

    build();
    centreOnScreen();
    {
        const QSignalBlocker bx(ui_.txtX), by(ui_.txtY);
        ui_.txtX->clear();
        ui_.txtY->clear();
    }
    calc_.Start();
    ui_.optCnv->setChecked(true);
    ui_.optA->setChecked(true);
    showState();

    // The calculator is shown as soon as it is ready; the loading window
    // stays in front of it until Start is pressed.
    show();
    if (loading_ && loading_->isVisible()) {
        loading_->raise();
        loading_->activateWindow();
    }
    // The typing help's index is made while the loading window waits for
    // Start, once both windows are drawn, rather than at the first key.
    QTimer::singleShot(0, this, [] { PrepareSuggestionIndex(); });
    return true;
}

void DimConv::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->availableGeometry();
    const QSize size = sizeHint();
    move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void DimConv::endProgram(int status) {
    if (quit_) quit_(status);
}

// ---- fields, operations, memory -------------------------------------------

void DimConv::showState() {
    ui_.lblX->setText(calc_.XCaption());
    ui_.lblY->setText(calc_.YCaption());
    ui_.lblZ->setText(calc_.ZCaption());
    ui_.lblXkind->setText(Q(calc_.XKind()));
    ui_.lblYkind->setText(Q(calc_.YKind()));
    ShowResult(ui_.lblZoutput, Q(calc_.ZOutput()));
    ui_.lblZkind->setText(Q(calc_.ZKind()));
    ui_.butYdefault->setEnabled(calc_.YDefaultEnabled());
    showMemoryCell();
    showStatus();
}

void DimConv::showStatus() {
    const bool y = statusField_ == ui_.txtY;
    ui_.lblStatus->setStatus(
        Q(FieldStatusLine(y ? calc_.YText() : calc_.XText(), y ? FieldRole::Y : FieldRole::X, &calc_)));
}

void DimConv::xChanged(const QString& text) {
    calc_.SetXText(text.toStdString());
    showState();
}

void DimConv::yChanged(const QString& text) {
    calc_.SetYText(text.toStdString());
    showState();
}

void DimConv::operationClicked(Operation op) {
    calc_.SetOperation(op);
    showState();
}

void DimConv::explain() { ShowMessage(calc_.Explanation(), ExplainTitle, MsgIcon::Information); }

void DimConv::useYDefault() {
    if (!calc_.YDefaultEnabled()) return;
    ui_.txtY->setText(Q(calc_.DefaultUnitForY()));
}

void DimConv::refresh() {
    if (!built_) return;  // nothing shown yet to recompute
    const QString before = ui_.txtX->text();
    ui_.txtX->setText(before + ' ');
    // A field already at its length limit cannot take the blank; recompute
    // all the same.
    if (ui_.txtX->text() == before) xChanged(before);
}

void DimConv::afterReload() {
    calc_.Reevaluate();
    calc_.ClearCells();
    showState();
}

bool DimConv::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == ui_.txtX || watched == ui_.txtY) && event->type() == QEvent::FocusIn) {
        statusField_ = static_cast<QLineEdit*>(watched);
        showStatus();
    }
    if ((watched == ui_.txtX || watched == ui_.txtY) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            (watched == ui_.txtX ? ui_.txtY : ui_.txtX)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool DimConv::focusNextPrevChild(bool next) {
    // One stop per option group (its selected button), none on labels or a
    // disabled default button.
    auto checkedOf = [](std::initializer_list<QRadioButton*> group) {
        for (QRadioButton* b : group)
            if (b->isChecked()) return b;
        return *group.begin();
    };
    QWidget* operation = checkedOf({ui_.optCnv, ui_.optAdd, ui_.optSub, ui_.optMul, ui_.optDiv});
    QWidget* memory = checkedOf({ui_.optC, ui_.optB, ui_.optA});
    std::vector<QWidget*> stops = {ui_.butExplain, operation,     ui_.txtX,
                                   ui_.txtY,       ui_.butXclear, ui_.butYclear};
    if (ui_.butYdefault->isEnabled()) stops.push_back(ui_.butYdefault);
    stops.push_back(memory);

    QWidget* current = focusWidget();
    if (current && current->parentWidget() == ui_.Frame1 && qobject_cast<QRadioButton*>(current))
        current = operation;
    if (current && current->parentWidget() == ui_.Frame2 && qobject_cast<QRadioButton*>(current))
        current = memory;
    const auto at = std::find(stops.begin(), stops.end(), current);
    const int n = int(stops.size());
    int index;
    if (at == stops.end())
        index = next ? 0 : n - 1;
    else
        index = (int(at - stops.begin()) + (next ? 1 : n - 1)) % n;
    stops[size_t(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void DimConv::focusX() {
    if (built_) ui_.txtX->setFocus(Qt::ActiveWindowFocusReason);
}

void DimConv::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    focusX();
}

void DimConv::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    focusX();
}

void DimConv::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized)) focusX();
}

void DimConv::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram(0);
}

}  // namespace kelunor
