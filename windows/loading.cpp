#include "windows/loading.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "windows/layout.h"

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

void SetTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Disabled, QPalette::WindowText, c);
    w->setPalette(p);
}

}  // namespace

Loading::Loading(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Loading");
    setWindowTitle(InitialCaption);
    setProperty("helpContext", HelpContext);
    setFixedSize(Px(WindowWidth), Px(WindowHeight));
    setAccessibleName(tr("Loading definitions"));

    auto label = [this](const char* name, const QString& text, QRect geometry,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setAlignment(align);
        l->setGeometry(geometry);
        return l;
    };

    ui.butStart = new QPushButton(tr("Start"), this);
    ui.butStart->setObjectName("butStart");
    ui.butStart->setGeometry(Twips(240, 1200, 1095, 375));
    ui.butStart->setAccessibleName(tr("Start"));
    ui.butStart->setDefault(true);
    connect(ui.butStart, &QPushButton::clicked, this, &Loading::start);

    ui.lstFund = new QListWidget(this);
    ui.lstFund->setObjectName("lstFund");
    ui.lstFund->setGeometry(Twips(4920, 1680, 2175, 2370));
    // Display only: nothing to select or focus, but long lines can still be
    // scrolled into view.
    ui.lstFund->setSelectionMode(QAbstractItemView::NoSelection);
    ui.lstFund->setFocusPolicy(Qt::NoFocus);
    ui.lstFund->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.lstFund->setAccessibleName(tr("Fundamental units"));

    ui.Label10 = label("Label10", tr("Fundamental Units:"), Twips(5160, 1320, 1935, 255));
    ui.Label10->setAutoFillBackground(true);
    {
        QPalette p = ui.Label10->palette();
        p.setColor(QPalette::Window, LightGrey);
        ui.Label10->setPalette(p);
    }

    ui.lblWarning =
        label("lblWarning", WarningText, Twips(240, 3120, 4455, 975), Qt::AlignLeft | Qt::AlignTop);
    ui.lblWarning->setWordWrap(true);
    SetTextColour(ui.lblWarning, Red);
    ui.lblWarning->hide();

    ui.Label7 = label("Label7", tr("Prefixes:"), Twips(1680, 1320, 1095, 255));
    ui.Label8 = label("Label8", tr("Types:"), Twips(2880, 1320, 1095, 255));
    ui.Label9 = label("Label9", tr("Units:"), Twips(4080, 1320, 840, 255));
    SetTextColour(ui.Label7, Green);
    SetTextColour(ui.Label8, DarkBlue);
    SetTextColour(ui.Label9, Red);

    ui.Label4 = label("Label4", tr("Kelunor.DEF:"), Twips(240, 1800, 1320, 255));
    ui.Label5 = label("Label5", tr("Kelunor.USR:"), Twips(240, 2160, 1320, 255));
    ui.Label6 = label("Label6", tr("Totals:"), Twips(480, 2640, 1080, 255));

    const int rows[3] = {1800, 2160, 2640};
    QLabel** counts[9] = {&ui.lblNP1, &ui.lblNP2, &ui.lblNP3, &ui.lblNK1, &ui.lblNK2,
                          &ui.lblNK3, &ui.lblNU1, &ui.lblNU2, &ui.lblNU3};
    const char* names[9] = {"lblNP1", "lblNP2", "lblNP3", "lblNK1", "lblNK2",
                            "lblNK3", "lblNU1", "lblNU2", "lblNU3"};
    const int lefts[3] = {1560, 2760, 3960};
    const QColor colours[3] = {Green, DarkBlue, Red};
    const QString what[3] = {tr("Prefixes"), tr("Types"), tr("Units")};
    const QString where[3] = {tr("in KELUNOR.DEF"), tr("in KELUNOR.USR"), tr("in total")};
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 3; ++r) {
            QLabel* l = label(names[k * 3 + r], "0", Twips(lefts[k], rows[r], 855, 255), Qt::AlignCenter);
            SetTextColour(l, colours[k]);
            l->setAccessibleName(what[k] + ' ' + where[r]);
            *counts[k * 3 + r] = l;
        }
    }

    ui.Label1 = label("Label1", tr("Kelunor"), Twips(240, 240, 2055, 615));
    ui.Label2 = label("Label2", tr(TitleLine1), Twips(2400, 240, 4680, 255));
    ui.Label3 = label("Label3", tr(TitleLine2), Twips(2400, 480, 4680, 255));

    for (QLabel* l : findChildren<QLabel*>())
        if (l->accessibleName().isEmpty()) l->setAccessibleName(l->text());

    // One font for the controls, as large as the fixed sizes allow; the
    // title and the warning paragraph are fitted on their own.
    std::vector<ui::FitCheck> checks;
    for (QLabel* l :
         {ui.Label10, ui.Label7, ui.Label8, ui.Label9, ui.Label4, ui.Label5, ui.Label6, ui.Label2, ui.Label3})
        checks.push_back({l->text(), l->width(), l->height()});
    checks.push_back({"00000", ui.lblNP1->width(), ui.lblNP1->height()});
    checks.push_back({ui.butStart->text(), ui::ButtonTextRoom(ui.butStart->width()), ui.butStart->height()});
    const QFont controlFont = ui::FittingFont({}, ControlPoints, true, checks);
    setFont(controlFont);
    listFont_ = controlFont;

    const QFont titleFont = ui::FittingFont({}, TitlePoints, true,
                                            {{ui.Label1->text(), ui.Label1->width(), ui.Label1->height()}});
    ui.Label1->setFont(titleFont);

    const QFont warningFont =
        ui::FittingFont({}, controlFont.pointSizeF(), true,
                        {{WarningText, ui.lblWarning->width(), ui.lblWarning->height(), true}});
    ui.lblWarning->setFont(warningFont);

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
    show();
    raise();
    activateWindow();
    if (calculator_) calculator_->hide();
    redrawNow();
}

void Loading::ClearFundamentals() {
    ui.lstFund->clear();
    ui.lstFund->setFont(listFont_);
}

void Loading::AddFundamental(const std::string& line) {
    auto* item = new QListWidgetItem(QString::fromStdString(line), ui.lstFund);
    item->setToolTip(item->text().trimmed());
    fitListFont();
}

void Loading::fitListFont() {
    const int room = ui.lstFund->viewport()->width() - 2 * ui.lstFund->spacing() - 6;
    std::vector<ui::FitCheck> checks;
    for (int i = 0; i < ui.lstFund->count(); ++i) checks.push_back({ui.lstFund->item(i)->text(), room, 1000});
    ui.lstFund->setFont(ui::FittingFont(listFont_.family(), listFont_.pointSizeF(), false, checks, 7.0));
}

void Loading::SetStartEnabled(bool enabled) {
    ui.butStart->setEnabled(enabled);
    if (enabled) ui.butStart->setFocus();
}

void Loading::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Loading::SetWarningVisible(bool visible) { ui.lblWarning->setVisible(visible); }

void Loading::ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2, int nu3) {
    const int values[9] = {np1, np2, np3, nk1, nk2, nk3, nu1, nu2, nu3};
    QLabel* labels[9] = {ui.lblNP1, ui.lblNP2, ui.lblNP3, ui.lblNK1, ui.lblNK2,
                         ui.lblNK3, ui.lblNU1, ui.lblNU2, ui.lblNU3};
    for (int i = 0; i < 9; ++i) labels[i]->setText(QString::number(values[i]));
    redrawNow();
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

void Loading::redrawNow() {
    if (!isVisible()) return;
    repaint();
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
    if (ui.butStart->isEnabled()) {
        start();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kelunor
