#include "windows/loading.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "platform/colours.h"
#include "windows/accessible_names.h"
#include "windows/layout.h"
#include "windows/tooltips.h"

namespace kelunor {
namespace {

using ui::Px;
using ui::Twips;

constexpr int WindowWidth = 7320, WindowHeight = 4185;  // twips
constexpr double ControlPoints = 9.75, TitlePoints = 24.0;

const QColor Green(0, 128, 0), DarkBlue(0, 0, 192), Red(255, 0, 0), LightGrey(192, 192, 192);

const char* const InitialCaption = "Kelunor --- Reading Definition Files...";
const char* const WarningText =
    "WARNING: The  file KELUNOR.DEF has changed.  If you changed it, this is no problem.  "
    "If someone changed it before passing this program on to you, you may want to make sure "
    "the definitions are OK.";
const char* const TitleLine1 = "A calculator for quantities with units";
const char* const TitleLine2 = "Definitions from KELUNOR.DEF and KELUNOR.USR";

// The colour as given where it is readable on the window's background (a
// light palette), else the nearest readable one on the way to the palette's
// text colour (a dark palette).
void SetTextColour(QWidget* w, const QColor& c, const QPalette& window) {
    const QColor readable = ReadableOn(c, window.color(QPalette::Window), window.color(QPalette::WindowText));
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, readable);
    p.setColor(QPalette::Disabled, QPalette::WindowText, readable);
    w->setPalette(p);
}

// The caption's grey band where the palette's text reads on it, else a band a
// little towards the text colour from the window's own background.
QColor CaptionBand(const QPalette& window) {
    const QColor text = window.color(QPalette::WindowText);
    if (ContrastRatio(text, LightGrey) >= ReadableContrast) return LightGrey;
    const QColor band = Blend(window.color(QPalette::Window), text, 0.15);
    return ContrastRatio(text, band) >= ReadableContrast ? band : window.color(QPalette::Window);
}

}  // namespace

Loading::Loading(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Loading");
    setWindowTitle(InitialCaption);
    setProperty("helpContext", HelpContext);
    setFixedSize(Px(WindowWidth), Px(WindowHeight));

    buildStartAndFundamentals();
    buildCounts();
    buildTitles();
    ApplyAccessibleNames(this);
    ApplyTooltips(this);
    applyColours();
    fitFonts();
    centreOnScreen();
}

QLabel* Loading::makeLabel(const char* name, const QString& text, QRect geometry, Qt::Alignment align) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(align);
    l->setGeometry(geometry);
    return l;
}

// Start, the list of fundamental units with its caption, and the warning
// about a changed definitions file (hidden until a load finds one).
void Loading::buildStartAndFundamentals() {
    ui_.butStart = new QPushButton(tr("Start"), this);
    ui_.butStart->setObjectName("butStart");
    ui_.butStart->setGeometry(Twips(240, 1200, 1095, 375));
    ui_.butStart->setDefault(true);
    connect(ui_.butStart, &QPushButton::clicked, this, &Loading::start);

    ui_.lstFund = new QListWidget(this);
    ui_.lstFund->setObjectName("lstFund");
    ui_.lstFund->setGeometry(Twips(4920, 1680, 2175, 2370));
    // Display only: nothing to select or focus, but long lines can still be
    // scrolled into view.
    ui_.lstFund->setSelectionMode(QAbstractItemView::NoSelection);
    ui_.lstFund->setFocusPolicy(Qt::NoFocus);
    ui_.lstFund->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    ui_.Label10 = makeLabel("Label10", tr("Fundamental Units:"), Twips(5160, 1320, 1935, 255));
    ui_.Label10->setAutoFillBackground(true);

    ui_.lblWarning =
        makeLabel("lblWarning", WarningText, Twips(240, 3120, 4455, 975), Qt::AlignLeft | Qt::AlignTop);
    ui_.lblWarning->setWordWrap(true);
    ui_.lblWarning->hide();
}

// The table of counts: a column each for prefixes, types and units, a row
// each for KELUNOR.DEF, KELUNOR.USR and the totals.
void Loading::buildCounts() {
    ui_.Label7 = makeLabel("Label7", tr("Prefixes:"), Twips(1680, 1320, 1095, 255));
    ui_.Label8 = makeLabel("Label8", tr("Types:"), Twips(2880, 1320, 1095, 255));
    ui_.Label9 = makeLabel("Label9", tr("Units:"), Twips(4080, 1320, 840, 255));

    ui_.Label4 = makeLabel("Label4", tr("Kelunor.DEF:"), Twips(240, 1800, 1320, 255));
    ui_.Label5 = makeLabel("Label5", tr("Kelunor.USR:"), Twips(240, 2160, 1320, 255));
    ui_.Label6 = makeLabel("Label6", tr("Totals:"), Twips(480, 2640, 1080, 255));

    const int rows[3] = {1800, 2160, 2640};
    QLabel** counts[9] = {&ui_.lblNP1, &ui_.lblNP2, &ui_.lblNP3, &ui_.lblNK1, &ui_.lblNK2,
                          &ui_.lblNK3, &ui_.lblNU1, &ui_.lblNU2, &ui_.lblNU3};
    const char* names[9] = {"lblNP1", "lblNP2", "lblNP3", "lblNK1", "lblNK2",
                            "lblNK3", "lblNU1", "lblNU2", "lblNU3"};
    const int lefts[3] = {1560, 2760, 3960};
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 3; ++r) {
            QLabel* l = makeLabel(names[k * 3 + r], "0", Twips(lefts[k], rows[r], 855, 255), Qt::AlignCenter);
            *counts[k * 3 + r] = l;
        }
    }
}

// The red, green and blue of the counts and the warning, and the caption's
// band, against the palette the window has now.
void Loading::applyColours() {
    const QPalette& window = palette();
    QPalette band = ui_.Label10->palette();
    band.setColor(QPalette::Window, CaptionBand(window));
    ui_.Label10->setPalette(band);
    SetTextColour(ui_.lblWarning, Red, window);
    const QColor colours[3] = {Green, DarkBlue, Red};
    QLabel* const captions[3] = {ui_.Label7, ui_.Label8, ui_.Label9};
    QLabel* const counts[3][3] = {{ui_.lblNP1, ui_.lblNP2, ui_.lblNP3},
                                  {ui_.lblNK1, ui_.lblNK2, ui_.lblNK3},
                                  {ui_.lblNU1, ui_.lblNU2, ui_.lblNU3}};
    for (int k = 0; k < 3; ++k) {
        SetTextColour(captions[k], colours[k], window);
        for (QLabel* l : counts[k]) SetTextColour(l, colours[k], window);
    }
}

void Loading::changeEvent(QEvent* event) {
    // The desktop's theme changed: the colours follow its new background.
    if (event->type() == QEvent::PaletteChange) applyColours();
    QWidget::changeEvent(event);
}

void Loading::buildTitles() {
    ui_.Label1 = makeLabel("Label1", tr("Kelunor"), Twips(240, 240, 2055, 615));
    ui_.Label2 = makeLabel("Label2", tr(TitleLine1), Twips(2400, 240, 4680, 255));
    ui_.Label3 = makeLabel("Label3", tr(TitleLine2), Twips(2400, 480, 4680, 255));
}

// One font for the controls, as large as the fixed sizes allow; the title and
// the warning paragraph are fitted on their own.
void Loading::fitFonts() {
    std::vector<ui::FitCheck> checks;
    for (QLabel* l : {ui_.Label10, ui_.Label7, ui_.Label8, ui_.Label9, ui_.Label4, ui_.Label5, ui_.Label6,
                      ui_.Label2, ui_.Label3})
        checks.push_back({l->text(), l->width(), l->height()});
    checks.push_back({"00000", ui_.lblNP1->width(), ui_.lblNP1->height()});
    checks.push_back(
        {ui_.butStart->text(), ui::ButtonTextRoom(ui_.butStart->width()), ui_.butStart->height()});
    const QFont controlFont = ui::FittingFont({}, ControlPoints, true, checks);
    setFont(controlFont);
    listFont_ = controlFont;

    const QFont titleFont = ui::FittingFont(
        {}, TitlePoints, true, {{ui_.Label1->text(), ui_.Label1->width(), ui_.Label1->height()}});
    ui_.Label1->setFont(titleFont);

    // The warning is fitted when it is first shown: most loads never show it,
    // and a wrapped paragraph is laid out anew at each size tried.
    warningPoints_ = controlFont.pointSizeF();
    ui_.lblWarning->installEventFilter(this);
}

bool Loading::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.lblWarning && event->type() == QEvent::Show && warningPoints_ > 0) {
        ui_.lblWarning->setFont(
            ui::FittingFont({}, warningPoints_, true,
                            {{WarningText, ui_.lblWarning->width(), ui_.lblWarning->height(), true}}));
        warningPoints_ = 0;
    }
    return QWidget::eventFilter(watched, event);
}

void Loading::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

Loading::~Loading() {
    if (CurrentLoadingView() == this) SetLoadingView(nullptr);
    while (busyDepth_ > 0) SetBusy(false);
}

void Loading::BeginLoad() {
    // Drawn once the loader has set its first counts and caption, which follow
    // at once.
    show();
    raise();
    activateWindow();
    if (calculator_) calculator_->hide();
    wholeWindowDue_ = true;
}

void Loading::ClearFundamentals() {
    ui_.lstFund->clear();
    ui_.lstFund->setFont(listFont_);
}

void Loading::AddFundamental(const std::string& line) {
    auto* item = new QListWidgetItem(QString::fromStdString(line), ui_.lstFund);
    item->setToolTip(item->text().trimmed());
}

void Loading::EndLoad() {
    // The list is complete: its font is fitted once, to every line.
    fitListFont();
    // What the load ends with (the list, Start enabled, the caption) reaches
    // the screen now, before the calculator is prepared behind this window.
    // After the load's first drawing only the counts (drawn as they came), the
    // warning, the list and Start have changed.
    QRegion changed;
    for (const QWidget* w : {static_cast<QWidget*>(ui_.lstFund), static_cast<QWidget*>(ui_.butStart),
                             static_cast<QWidget*>(ui_.lblWarning)})
        changed += w->geometry();
    redrawNow(changed);
}

void Loading::fitListFont() {
    const int room = ui_.lstFund->viewport()->width() - 2 * ui_.lstFund->spacing() - 6;
    std::vector<ui::FitCheck> checks;
    for (int i = 0; i < ui_.lstFund->count(); ++i)
        checks.push_back({ui_.lstFund->item(i)->text(), room, 1000});
    ui_.lstFund->setFont(ui::FittingFont(listFont_.family(), listFont_.pointSizeF(), false, checks, 7.0));
}

void Loading::SetStartEnabled(bool enabled) {
    ui_.butStart->setEnabled(enabled);
    if (enabled) ui_.butStart->setFocus();
}

void Loading::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Loading::SetWarningVisible(bool visible) { ui_.lblWarning->setVisible(visible); }

void Loading::ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2, int nu3) {
    const int values[9] = {np1, np2, np3, nk1, nk2, nk3, nu1, nu2, nu3};
    QLabel* labels[9] = {ui_.lblNP1, ui_.lblNP2, ui_.lblNP3, ui_.lblNK1, ui_.lblNK2,
                         ui_.lblNK3, ui_.lblNU1, ui_.lblNU2, ui_.lblNU3};
    QRegion changed;
    for (int i = 0; i < 9; ++i) {
        labels[i]->setText(QString::number(values[i]));
        changed += labels[i]->geometry();
    }
    redrawNow(changed);
}

void Loading::SetBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

void Loading::start() {
    if (calculator_) {
        calculator_->show();
        calculator_->raise();
        calculator_->activateWindow();
    }
    hide();
}

void Loading::redrawNow(const QRegion& part) {
    if (!isVisible()) return;
    // The first drawing of a load is whole; after it only what changed.
    if (wholeWindowDue_ || part.isEmpty()) {
        repaint();
        wholeWindowDue_ = false;
    } else {
        repaint(part);
    }
    // Lets the window system map and expose the window while loading goes
    // on; user input waits until the load is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Loading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.drawLine(Px(240), Px(2520), Px(4920), Px(2520));
}

void Loading::closeEvent(QCloseEvent* event) {
    // Closing the window leaves it the way Start does; during a load it stays.
    if (ui_.butStart->isEnabled()) {
        start();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kelunor
