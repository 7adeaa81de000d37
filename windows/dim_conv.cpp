#include "windows/dim_conv.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/datafile.h"
#include "engine/evaluator.h"
#include "engine/fileio.h"
#include "engine/format.h"
#include "engine/help.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "windows/defn.h"
#include "windows/frmedit.h"
#include "windows/frmoutdi.h"
#include "windows/layout.h"
#include "windows/loading.h"
#include "windows/temperat.h"
#include "windows/uniabout.h"

namespace kelunor {
namespace {

using ui::Px;
using ui::Twips;

constexpr int ClientWidth = 7320, ClientHeight = 3975;  // twips
constexpr int BandLines[3] = {1800, 2520, 3240};        // twips
constexpr double ControlPoints = 9.75, BigPoints = 24.0;

const QColor DragOverColour(128, 128, 128);

// The longest MIME payload accepted from a drop (a field holds at most 32767
// characters of up to four bytes each, plus the numbers).
constexpr qsizetype MaxMimeBytes = 256 * 1024;

const char* const HelpMissingTitle = "Kelunor help will not be available.";
const char* const FatalFormatTitle = "Fatal KELUNOR format error !";

std::string DecimalSeparatorMessage() {
    const std::string q = "\"";
    return "This program will not work with your current " + q + "international settings" + q + " " +
           "for number format.  Because the data files contain periods as " +
           "the decimal separator, Kelunor will only run if you first " +
           "change the numeric format.  (In Windows 3.1, run " + q + "International" + q + " " +
           "from the Control Panel, and then " + q + "Change..." + q + " under " + q + "Number Format" + q +
           ".  Then change the decimal separator to a period.) ";
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align,
                  bool bordered = false, bool selectable = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(geometry);
    if (bordered) {
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
    }
    // Results and kinds can be selected with the mouse and copied; the
    // label takes focus on a click only, so Tab never stops on it.
    if (selectable) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

// ---- the carried quantity -------------------------------------------------

// Payload: "1" (the format), the value in its shortest exact form, the
// twelve exponents, separated by blanks; a line feed; the name as UTF-8.
std::unique_ptr<QMimeData> QuantityMime(const Quantity& q) {
    std::string head = "1 " + ShortestNumber(q.Value);
    for (int i = 1; i <= MaxFund; ++i) {
        char buf[8];
        auto res = std::to_chars(buf, buf + sizeof buf, q.Dims[i]);
        head += ' ';
        head.append(buf, res.ptr);
    }
    QByteArray bytes = QByteArray::fromStdString(head + "\n" + q.Name);
    auto data = std::make_unique<QMimeData>();
    data->setData(QuantityMimeType, bytes);
    return data;
}

std::optional<Quantity> QuantityFromMime(const QMimeData* data) {
    if (!data || !data->hasFormat(QuantityMimeType)) return std::nullopt;
    const QByteArray bytes = data->data(QuantityMimeType);
    if (bytes.size() > MaxMimeBytes) return std::nullopt;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', bytes.size()));
    if (!eol) return std::nullopt;
    auto skipBlank = [&] {
        if (p >= eol || *p != ' ') return false;
        ++p;
        return true;
    };
    int format = 0;
    auto r = std::from_chars(p, eol, format);
    if (r.ec != std::errc() || format != 1) return std::nullopt;
    p = r.ptr;
    Quantity q;
    if (!skipBlank()) return std::nullopt;
    auto rv = std::from_chars(p, eol, q.Value);
    if (rv.ec != std::errc()) return std::nullopt;
    p = rv.ptr;
    for (int i = 1; i <= MaxFund; ++i) {
        if (!skipBlank()) return std::nullopt;
        int16_t e = 0;
        auto re = std::from_chars(p, eol, e);
        if (re.ec != std::errc()) return std::nullopt;
        q.Dims[i] = e;
        p = re.ptr;
    }
    if (p != eol) return std::nullopt;
    q.Name.assign(eol + 1, end);
    return q;
}

// ---- drag handles and drop targets ----------------------------------------

DragLabel::DragLabel(const QString& text, bool dropTarget, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(dropTarget);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
}

void DragLabel::setHighlighted(bool on) {
    highlighted_ = on;
    // Unhighlighted, the label shows the window background it stands on.
    SetBackground(this, on ? DragOverColour : QApplication::palette().color(QPalette::Window));
    setAutoFillBackground(on);
}

void DragLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onPress) onPress();
}

void DragLabel::dragEnterEvent(QDragEnterEvent* event) {
    if (!QuantityFromMime(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setHighlighted(true);
}

void DragLabel::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasFormat(QuantityMimeType)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragLabel::dragLeaveEvent(QDragLeaveEvent* event) {
    setHighlighted(false);
    event->accept();
}

void DragLabel::dropEvent(QDropEvent* event) {
    setHighlighted(false);
    const std::optional<Quantity> q = QuantityFromMime(event->mimeData());
    if (!q) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (onDrop) onDrop(*q);
}

// ---- the window -----------------------------------------------------------

DimConv::DimConv(Loading* loading, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      loading_(loading) {
    setObjectName("dim_conv");
    setWindowTitle("Kelunor");
    setProperty("helpContext", HelpContext);
    setAccessibleName("Kelunor calculator");

    auto* area = new QWidget(this);
    area->setObjectName("clientArea");
    area->setFixedSize(Px(ClientWidth), Px(ClientHeight));
    setCentralWidget(area);
    buildControls(area);
    buildMenus();
    fitFonts(area);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();

    quit_ = [](int status) { EndProgram(status); };
    dragRunner_ = [](DragLabel* source, std::unique_ptr<QMimeData> data) {
        auto* drag = new QDrag(source);
        drag->setMimeData(data.release());
        // The carried caption follows below and right of the pointer, so the
        // target under the pointer stays visible with its highlight.
        QPixmap image(source->size());
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setOpacity(0.6);
            p.drawPixmap(0, 0, source->grab());
        }
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(-8, -8));
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    };

    if (loading_) loading_->setCalculator(this);
    SetRefreshCalculator([](void* self) { static_cast<DimConv*>(self)->refresh(); }, this);
    showState();
}

DimConv::~DimConv() {
    SetRefreshCalculator(nullptr, nullptr);
    delete defn_.data();
    delete temperature_.data();
}

void DimConv::buildControls(QWidget* area) {
    // Operation
    ui.Frame1 = new ui::CaptionFrame("Operation", area);
    ui.Frame1->setObjectName("Frame1");
    ui.Frame1->setGeometry(Twips(120, 120, 2775, 1575));
    struct Op {
        QRadioButton** button;
        const char* name;
        Operation op;
        int top;
    };
    const Op ops[] = {{&ui.optCnv, "optCnv", Operation::Convert, 240},
                      {&ui.optAdd, "optAdd", Operation::Add, 495},
                      {&ui.optSub, "optSub", Operation::Subtract, 765},
                      {&ui.optMul, "optMul", Operation::Multiply, 1020},
                      {&ui.optDiv, "optDiv", Operation::Divide, 1275}};
    for (const Op& o : ops) {
        auto* b = new QRadioButton(OperationButtonCaption(o.op), ui.Frame1);
        b->setObjectName(o.name);
        b->setGeometry(Twips(240, o.top, 2415, 255));
        b->setAccessibleName(OperationButtonCaption(o.op));
        const Operation op = o.op;
        connect(b, &QRadioButton::clicked, this, [this, op] { operationClicked(op); });
        *o.button = b;
    }
    ui.optCnv->setChecked(true);

    // Memory cells
    ui.Frame2 = new ui::CaptionFrame("Memory Cells", area);
    ui.Frame2->setObjectName("Frame2");
    ui.Frame2->setGeometry(Twips(3000, 120, 4215, 1575));
    struct Cell {
        QRadioButton** button;
        DragLabel** big;
        const char* buttonName;
        const char* bigName;
        const char* letter;
        MemoryCell cell;
        int buttonLeft, bigLeft;
    };
    const Cell cells[] = {{&ui.optA, &ui.lblBigA, "optA", "lblBigA", "A", MemoryCell::A, 600, 860},
                          {&ui.optB, &ui.lblBigB, "optB", "lblBigB", "B", MemoryCell::B, 1800, 2060},
                          {&ui.optC, &ui.lblBigC, "optC", "lblBigC", "C", MemoryCell::C, 2880, 3140}};
    for (const Cell& c : cells) {
        auto* b = new QRadioButton(ui.Frame2);
        b->setObjectName(c.buttonName);
        b->setGeometry(Twips(c.buttonLeft, 480, 255, 255));
        b->setAccessibleName(QString("Memory cell ") + c.letter);
        const MemoryCell cell = c.cell;
        connect(b, &QRadioButton::clicked, this, [this, cell] { cellClicked(cell); });
        *c.button = b;

        auto* big = new DragLabel(c.letter, true, ui.Frame2);
        big->setObjectName(c.bigName);
        big->setGeometry(Twips(c.bigLeft, 360, 495, 495));
        big->setAccessibleName(QString("Drag memory cell ") + c.letter);
        big->setAccessibleDescription(
            "Drag from here to move the quantity of this cell; drop a quantity here to store it");
        big->onPress = [this, big, cell] {
            const std::optional<Quantity> q = calc_.DragCell(cell);
            cellButton(cell)->setChecked(true);
            showMemoryCell();
            startDrag(big, q);
        };
        big->onDrop = [this, cell](const Quantity& q) { dropOnCell(cell, q); };
        *c.big = big;
    }
    ui.optA->setChecked(true);
    ui.lblMem = MakeLabel(ui.Frame2, "lblMem", Twips(120, 960, 3975, 255), Qt::AlignHCenter, true, true);
    ui.lblMem->setAccessibleName("Quantity in the selected memory cell");
    ui.lblMemkind =
        MakeLabel(ui.Frame2, "lblMemkind", Twips(120, 1200, 3975, 255), Qt::AlignHCenter, true, true);
    ui.lblMemkind->setAccessibleName("Kind of the selected memory cell");

    // X row
    ui.lblBigX = new DragLabel("X:", true, area);
    ui.lblBigX->setObjectName("lblBigX");
    ui.lblBigX->setGeometry(Twips(120, 1920, 495, 495));
    ui.lblBigX->setAccessibleName("Drag X");
    ui.lblBigX->onPress = [this] { startDrag(ui.lblBigX, calc_.DragX()); };
    ui.lblBigX->onDrop = [this](const Quantity& q) { dropOnField(ui.txtX, q); };
    ui.lblX = MakeLabel(area, "lblX", Twips(720, 1920, 2415, 255), Qt::AlignLeft);
    ui.lblXkind = MakeLabel(area, "lblXkind", Twips(3120, 1920, 4095, 255), Qt::AlignHCenter, false, true);
    ui.lblXkind->setAccessibleName("Kind of X");
    ui.txtX = new QLineEdit(area);
    ui.txtX->setObjectName("txtX");
    ui.txtX->setGeometry(Twips(720, 2160, 5055, 285));
    ui.txtX->setAccessibleName("X");
    ui.butXclear = new QPushButton("clear", area);
    ui.butXclear->setObjectName("butXclear");
    ui.butXclear->setGeometry(Twips(5880, 2160, 615, 285));
    ui.butXclear->setAccessibleName("Clear X");

    // Y row
    ui.lblBigY = new DragLabel("Y:", true, area);
    ui.lblBigY->setObjectName("lblBigY");
    ui.lblBigY->setGeometry(Twips(120, 2640, 495, 495));
    ui.lblBigY->setAccessibleName("Drag Y");
    ui.lblBigY->onPress = [this] { startDrag(ui.lblBigY, calc_.DragY()); };
    ui.lblBigY->onDrop = [this](const Quantity& q) { dropOnField(ui.txtY, q); };
    ui.lblY = MakeLabel(area, "lblY", Twips(720, 2640, 2415, 255), Qt::AlignLeft);
    ui.lblYkind = MakeLabel(area, "lblYkind", Twips(3120, 2640, 4095, 255), Qt::AlignHCenter, false, true);
    ui.lblYkind->setAccessibleName("Kind of Y");
    ui.txtY = new QLineEdit(area);
    ui.txtY->setObjectName("txtY");
    ui.txtY->setGeometry(Twips(720, 2880, 5055, 285));
    ui.txtY->setAccessibleName("Y");
    ui.butYclear = new QPushButton("clear", area);
    ui.butYclear->setObjectName("butYclear");
    ui.butYclear->setGeometry(Twips(5880, 2880, 615, 285));
    ui.butYclear->setAccessibleName("Clear Y");
    ui.butYdefault = new QPushButton("default", area);
    ui.butYdefault->setObjectName("butYdefault");
    ui.butYdefault->setGeometry(Twips(6550, 2880, 700, 285));
    ui.butYdefault->setAccessibleName("Default unit of X into Y");
    ui.butYdefault->setEnabled(false);

    // Z row
    ui.lblBigZ = new DragLabel("Z:", false, area);
    ui.lblBigZ->setObjectName("lblBigZ");
    ui.lblBigZ->setGeometry(Twips(120, 3360, 495, 495));
    ui.lblBigZ->setAccessibleName("Drag Z");
    ui.lblBigZ->onPress = [this] { startDrag(ui.lblBigZ, calc_.DragZ()); };
    ui.lblZ = MakeLabel(area, "lblZ", Twips(720, 3360, 2415, 255), Qt::AlignLeft);
    ui.lblZkind = MakeLabel(area, "lblZkind", Twips(3120, 3360, 4095, 255), Qt::AlignHCenter, false, true);
    ui.lblZkind->setAccessibleName("Kind of Z");
    ui.lblZoutput = MakeLabel(area, "lblZoutput", Twips(720, 3600, 5055, 285), Qt::AlignHCenter, true, true);
    ui.lblZoutput->setAccessibleName("Z");
    ui.butExplain = new QPushButton("Explain", area);
    ui.butExplain->setObjectName("butExplain");
    ui.butExplain->setGeometry(Twips(5880, 3600, 1365, 300));
    ui.butExplain->setAccessibleName("Explain");

    // The rules between the four bands.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QFrame(area);
        line->setObjectName(QString("Line%1").arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, Px(BandLines[i]) - 1, Px(ClientWidth), 2);
    }

    for (QLabel* l : {ui.lblX, ui.lblY, ui.lblZ})
        l->setAccessibleName(QString("Caption of ") + l->objectName().mid(3));

    // Events
    ui.txtX->installEventFilter(this);
    ui.txtY->installEventFilter(this);
    connect(ui.txtX, &QLineEdit::textChanged, this, &DimConv::xChanged);
    connect(ui.txtY, &QLineEdit::textChanged, this, &DimConv::yChanged);
    connect(ui.butXclear, &QPushButton::clicked, this, [this] {
        ui.txtX->setText(QString());
        ui.txtX->setFocus(Qt::OtherFocusReason);
    });
    connect(ui.butYclear, &QPushButton::clicked, this, [this] {
        ui.txtY->setText(QString());
        ui.txtY->setFocus(Qt::OtherFocusReason);
    });
    connect(ui.butYdefault, &QPushButton::clicked, this, &DimConv::useYDefault);
    connect(ui.butExplain, &QPushButton::clicked, this, &DimConv::explain);

    // The keyboard order; Tab itself goes through focusNextPrevChild.
    QWidget* order[] = {ui.butExplain,  ui.optCnv, ui.optAdd, ui.optSub,    ui.optMul,
                        ui.optDiv,      ui.txtX,   ui.txtY,   ui.butXclear, ui.butYclear,
                        ui.butYdefault, ui.optC,   ui.optB,   ui.optA};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void DimConv::buildMenus() {
    QMenuBar* bar = menuBar();
    ui.mnuExit = bar->addMenu("&Exit");
    ui.mnuExit->setObjectName("mnuExit");
    ui.mnuReallyExit = ui.mnuExit->addAction("Yes, Really E&xit");
    ui.mnuReallyExit->setObjectName("mnuReallyExit");
    connect(ui.mnuReallyExit, &QAction::triggered, this, [this] { endProgram(0); });

    ui.mnuOptions = bar->addMenu("&Options");
    ui.mnuOptions->setObjectName("mnuOptions");
    struct Item {
        QAction** action;
        const char* name;
        const char* caption;
        int help;
        void (DimConv::*slot)();
    };
    const Item options[] = {
        {&ui.mnuShow, "mnuShow", "&List Defined Terms ...", 11, &DimConv::showDefinitions},
        {&ui.mnuDefine, "mnuDefine", "&Edit Definitions ...", 12, &DimConv::editDefinitions},
        {&ui.mnuNumeric, "mnuNumeric", "&Numeric Output Format ...", 13, &DimConv::showNumericFormat},
        {&ui.mnuTemp, "mnuTemp", "&Temperature Converter...", 14, &DimConv::showTemperature}};
    for (const Item& it : options) {
        QAction* a = ui.mnuOptions->addAction(it.caption);
        a->setObjectName(it.name);
        a->setProperty("helpContext", it.help);
        connect(a, &QAction::triggered, this, it.slot);
        *it.action = a;
    }

    ui.mnuHelp = bar->addMenu("&Help");
    ui.mnuHelp->setObjectName("mnuHelp");
    ui.mnuIns = ui.mnuHelp->addAction("&Contents ...");
    ui.mnuIns->setObjectName("mnuIns");
    connect(ui.mnuIns, &QAction::triggered, this, [] { ShowHelpTopic(1); });
    ui.mnuSearch = ui.mnuHelp->addAction("&Search...");
    ui.mnuSearch->setObjectName("mnuSearch");
    connect(ui.mnuSearch, &QAction::triggered, this, [] { ShowHelpSearch(); });
    ui.mnuAbout = ui.mnuHelp->addAction("&About ...");
    ui.mnuAbout->setObjectName("mnuAbout");
    connect(ui.mnuAbout, &QAction::triggered, this, &DimConv::showAbout);
}

void DimConv::fitFonts(QWidget* area) {
    std::vector<ui::FitCheck> checks;
    for (QRadioButton* b : {ui.optCnv, ui.optAdd, ui.optSub, ui.optMul, ui.optDiv})
        checks.push_back({b->text(), ui::RadioTextRoom(b, b->width()), b->height()});
    // Every operand caption of every operation.
    Calculator probe;
    for (Operation op :
         {Operation::Convert, Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
        probe.SetOperation(op);
        checks.push_back({probe.XCaption(), ui.lblX->width(), ui.lblX->height()});
        checks.push_back({probe.YCaption(), ui.lblY->width(), ui.lblY->height()});
        checks.push_back({probe.ZCaption(), ui.lblZ->width(), ui.lblZ->height()});
    }
    for (QPushButton* b : {ui.butXclear, ui.butYclear, ui.butYdefault, ui.butExplain})
        checks.push_back({b->text(), ui::ButtonTextRoom(b->width()), b->height()});
    for (ui::CaptionFrame* g : {ui.Frame1, ui.Frame2}) checks.push_back({g->title(), g->width() / 2, 17});
    checks.push_back({"(waiting for X and Y)", ui.lblZoutput->width() - 4, ui.lblZoutput->height() - 2});
    checks.push_back({"(empty)", ui.lblMemkind->width() - 4, ui.lblMemkind->height() - 2});
    const QFont controlFont = ui::FittingFont({}, ControlPoints, true, checks);
    area->setFont(controlFont);

    std::vector<ui::FitCheck> big;
    for (DragLabel* l : {ui.lblBigA, ui.lblBigB, ui.lblBigC, ui.lblBigX, ui.lblBigY, ui.lblBigZ})
        big.push_back({l->text(), l->width() - 2, l->height(), false, true});
    const QFont bigFont = ui::FittingFont({}, BigPoints, true, big);
    for (DragLabel* l : {ui.lblBigA, ui.lblBigB, ui.lblBigC, ui.lblBigX, ui.lblBigY, ui.lblBigZ})
        l->setFont(bigFont);
}

// ---- start-up -------------------------------------------------------------

bool DimConv::startUp() {
    centreOnScreen();
    FillErrorText();

    const std::string helpFile = FileFor("HLP");
    helpFound_ = IsOrdinaryFile(helpFile);
    if (!helpFound_) {
        ShowMessage("File KELUNOR.HLP not found.  You must include it in the " + ProgramDirectory() +
                        " directory to use the help features.",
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

    ShippedDefChecksum = ShippedDefChecksumValue;
    const std::string report = LoadDefinitions();
    if (!report.empty()) {
        ShowMessage(report, FatalFormatTitle, MsgIcon::Stop);
        endProgram(1);
        return false;
    }

    {
        const QSignalBlocker bx(ui.txtX), by(ui.txtY);
        ui.txtX->clear();
        ui.txtY->clear();
    }
    calc_.Start();
    ui.optCnv->setChecked(true);
    ui.optA->setChecked(true);
    showState();
    SciFormat = false;
    SigDigits = 6;

    // The calculator is shown as soon as it is ready; the loading window
    // stays in front of it until Start is pressed.
    show();
    if (loading_ && loading_->isVisible()) {
        loading_->raise();
        loading_->activateWindow();
    }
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
    ui.lblX->setText(calc_.XCaption());
    ui.lblY->setText(calc_.YCaption());
    ui.lblZ->setText(calc_.ZCaption());
    ui.lblXkind->setText(Q(calc_.XKind()));
    ui.lblYkind->setText(Q(calc_.YKind()));
    ui.lblZoutput->setText(Q(calc_.ZOutput()));
    ui.lblZkind->setText(Q(calc_.ZKind()));
    ui.butYdefault->setEnabled(calc_.YDefaultEnabled());
    showMemoryCell();
}

void DimConv::showMemoryCell() {
    ui.lblMem->setText(Q(calc_.MemText()));
    ui.lblMemkind->setText(Q(calc_.MemKind()));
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

void DimConv::cellClicked(MemoryCell c) {
    calc_.SelectCell(c);
    showMemoryCell();
}

QRadioButton* DimConv::cellButton(MemoryCell c) const {
    switch (c) {
        case MemoryCell::A: return ui.optA;
        case MemoryCell::B: return ui.optB;
        case MemoryCell::C: break;
    }
    return ui.optC;
}

void DimConv::explain() { ShowMessage(calc_.Explanation(), ExplainTitle, MsgIcon::Information); }

void DimConv::useYDefault() {
    if (!calc_.YDefaultEnabled()) return;
    ui.txtY->setText(Q(calc_.DefaultUnitForY()));
}

void DimConv::refresh() {
    const QString before = ui.txtX->text();
    ui.txtX->setText(before + ' ');
    // A field already at its length limit cannot take the blank; recompute
    // all the same.
    if (ui.txtX->text() == before) xChanged(before);
}

void DimConv::afterReload() {
    calc_.Reevaluate();
    calc_.ClearCells();
    showState();
}

// ---- dragging -------------------------------------------------------------

void DimConv::startDrag(DragLabel* source, std::optional<Quantity> q) {
    if (!q) return;
    dragQty_ = *q;
    if (dragRunner_) dragRunner_(source, QuantityMime(dragQty_));
}

void DimConv::dropOnField(QLineEdit* field, const Quantity& q) {
    const QString text = Q(q.Name);
    if (field->text() != text) field->setText(text);
}

void DimConv::dropOnCell(MemoryCell c, const Quantity& q) {
    calc_.StoreInCell(c, q);
    cellButton(c)->setChecked(true);
    showMemoryCell();
}

// ---- companion windows ----------------------------------------------------

void DimConv::showDefinitions() {
    if (!defn_) defn_ = new Defn(ui.txtX, ui.txtY);
    defn_->show();
    defn_->raise();
    defn_->activateWindow();
}

void DimConv::editDefinitions() {
    EditDefinitionsHooks hooks;
    hooks.calculator = this;
    hooks.closeBrowser = [this] { delete defn_.data(); };
    hooks.resetCalculator = [this] { afterReload(); };
    hooks.endProgram = [this] { endProgram(0); };
    EditDefinitions(hooks);
}

void DimConv::showNumericFormat() {
    FrmOutDigits dialog(this);
    dialog.exec();
}

void DimConv::showTemperature() {
    if (!temperature_) temperature_ = new Temperature;
    temperature_->show();
    temperature_->raise();
    temperature_->activateWindow();
}

void DimConv::showAbout() {
    FrmAboutUnits about(this);
    about.exec();
}

// ---- window events --------------------------------------------------------

bool DimConv::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == ui.txtX || watched == ui.txtY) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            (watched == ui.txtX ? ui.txtY : ui.txtX)->setFocus(Qt::TabFocusReason);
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
    QWidget* operation = checkedOf({ui.optCnv, ui.optAdd, ui.optSub, ui.optMul, ui.optDiv});
    QWidget* memory = checkedOf({ui.optC, ui.optB, ui.optA});
    std::vector<QWidget*> stops = {ui.butExplain, operation, ui.txtX, ui.txtY, ui.butXclear, ui.butYclear};
    if (ui.butYdefault->isEnabled()) stops.push_back(ui.butYdefault);
    stops.push_back(memory);

    QWidget* current = focusWidget();
    if (current && current->parentWidget() == ui.Frame1 && qobject_cast<QRadioButton*>(current))
        current = operation;
    if (current && current->parentWidget() == ui.Frame2 && qobject_cast<QRadioButton*>(current))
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

void DimConv::focusX() { ui.txtX->setFocus(Qt::ActiveWindowFocusReason); }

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
