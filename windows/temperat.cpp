#include "windows/temperat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <charconv>
#include <cmath>

#include "engine/help.h"
#include "engine/host.h"
#include "engine/tables.h"
#include "windows/dialog_font.h"

namespace kelunor {
namespace {

using ui::Px;

const QString Changed = QStringLiteral("changed");

bool ReadTemperature(const QString& text, double& v) {
    if (!Temperature::IsTemperatureNumber(text)) return false;
    const QByteArray b = text.toLatin1();
    const auto res = std::from_chars(b.constData(), b.constData() + b.size(), v);
    // A number beyond the range of a double is treated like any other text
    // that is not a temperature yet.
    return res.ec == std::errc() && std::isfinite(v);
}

// v with exactly `places` digits after the point. The number is first taken
// to 15 significant digits, the precision of its decimal form, and that
// decimal is rounded half away from zero: 273.15 to one place is 273.2, as
// on paper, although the nearest double lies just below 273.15. A result
// that rounds to zero has no minus sign.
std::string RoundDecimal(double v, int places) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);  // d.dddddddddddddde+XX
    std::string digits = sci.substr(0, 1) + sci.substr(2, 14);
    int exponent = 0;
    const size_t e = sci.find('e');
    const char* p = sci.data() + e + 1;
    if (*p == '+') ++p;
    std::from_chars(p, sci.data() + sci.size(), exponent);
    // digits[0] stands for 10^exponent; keep those down to 10^-places.
    int keep = exponent + 1 + places;
    std::string kept;
    bool up = false;
    if (keep < 0) {
        kept = "";
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else {
        kept = digits.substr(0, static_cast<size_t>(keep));
        up = digits[static_cast<size_t>(keep)] >= '5';
    }
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    // kept now holds the value in units of 10^-places.
    if (static_cast<int>(kept.size()) <= places)
        kept.insert(0, static_cast<size_t>(places) + 1 - kept.size(), '0');
    std::string out = kept.substr(0, kept.size() - static_cast<size_t>(places));
    if (places > 0) out += "." + kept.substr(kept.size() - static_cast<size_t>(places));
    const size_t lead = out.find_first_not_of('0');
    if (lead == std::string::npos || out[lead] == '.') {
        out.erase(0, lead == std::string::npos ? out.size() - 1 : lead - 1);
    } else {
        out.erase(0, lead);
    }
    if (v < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
    return out;
}

}  // namespace

Temperature::Temperature(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("temperature");
    setWindowTitle("Temperature");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContext", 14);
    setFixedSize(Px(3375), Px(2415));
    move(Px(105), Px(435));

    QFont boxFont = font();
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    auto box = [&](const char* name, int l, int t, int w, int h) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(Px(l), Px(t), Px(w), Px(h));
        e->setAlignment(Qt::AlignCenter);
        e->setFont(boxFont);
        e->installEventFilter(this);
        return e;
    };
    auto label = [&](const char* name, const char* text, int l, int t, int w, int h) {
        auto* lab = new QLabel(QString::fromLatin1(text), this);
        lab->setObjectName(name);
        lab->setGeometry(Px(l), Px(t), Px(w), Px(h));
        return lab;
    };
    auto button = [&](const char* name, const char* text, int l, int t, int w, int h) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(name);
        b->setGeometry(Px(l), Px(t), Px(w), Px(h));
        b->setAutoDefault(false);
        return b;
    };
    txtC = box("txtC", 120, 120, 1335, 405);
    Label1 = label("Label1", "Centigrade, Celsius", 1560, 240, 1815, 255);
    txtF = box("txtF", 120, 600, 1335, 360);
    Label2 = label("Label2", "Farenheit", 1560, 720, 1575, 255);
    txtK = box("txtK", 120, 1080, 1335, 360);
    Label3 = label("Label3", "Absolute, Kelvin", 1560, 1200, 1695, 255);
    txtR = box("txtR", 120, 1560, 1335, 360);
    Label4 = label("Label4", "Rankine", 1560, 1680, 1455, 255);
    butClear = button("butClear", "Clear", 120, 2040, 975, 300);
    butHelp = button("butHelp", "Help", 1200, 2040, 975, 300);
    butClose = button("butClose", "Close", 2280, 2040, 975, 300);

    setFont(ui::DialogFont({ui::LabelFits(Label1), ui::LabelFits(Label2), ui::LabelFits(Label3),
                            ui::LabelFits(Label4), ui::ButtonFits(butClear), ui::ButtonFits(butHelp),
                            ui::ButtonFits(butClose)}));
    for (QLineEdit* e : {txtC, txtF, txtK, txtR}) e->setFont(boxFont);

    setTabOrder(txtC, txtF);
    setTabOrder(txtF, txtK);
    setTabOrder(txtK, txtR);
    setTabOrder(txtR, butClose);
    setTabOrder(butClose, butClear);
    setTabOrder(butClear, butHelp);

    for (int b = Celsius; b <= Rankine; ++b) {
        connect(boxAt(b), &QLineEdit::textChanged, this, [this, b] { boxChanged(b); });
    }
    connect(butClear, &QPushButton::clicked, this, [this] {
        txtC->setText(QString());
        txtF->setText(QString());
        txtK->setText(QString());
        txtR->setText(QString());
        txtC->setFocus();
    });
    connect(butHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(14); });
    connect(butClose, &QPushButton::clicked, this, &QWidget::hide);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, butClose, &QPushButton::click);

    // The window opens converting 0 degrees Celsius as if it had been typed.
    DecimalPlaces = 0;
    edited_[Celsius] = Changed;
    txtC->setText("0");
}

QLineEdit* Temperature::boxAt(int box) const {
    switch (box) {
        case Celsius: return txtC;
        case Fahrenheit: return txtF;
        case Kelvin: return txtK;
        default: return txtR;
    }
}

int Temperature::boxOf(QObject* o) const {
    for (int b = Celsius; b <= Rankine; ++b) {
        if (boxAt(b) == o) return b;
    }
    return -1;
}

bool Temperature::IsTemperatureNumber(const QString& text) {
    int i = 0;
    if (text.startsWith('-')) i = 1;
    int digits = 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::string Temperature::FormatTemperature(double v) {
    if (DecimalPlaces < 0) DecimalPlaces = 0;
    if (DecimalPlaces > 5) DecimalPlaces = 5;
    if (!std::isfinite(v)) return std::string();
    std::string s = RoundDecimal(v, DecimalPlaces);
    if (DecimalPlaces == 0) s += '.';
    return s;
}

bool Temperature::eventFilter(QObject* watched, QEvent* event) {
    const int box = boxOf(watched);
    if (box < 0 || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        boxAt((box + 1) % 4)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    if (text.isEmpty()) {
        // Keys without a character move the cursor; Delete edits the text
        // and so is an entry like any other.
        if (key->key() == Qt::Key_Delete) edited_[static_cast<size_t>(box)] = Changed;
        return false;
    }
    bool accepted = true;
    for (const QChar c : text) {
        if (c != '\b' && (c.unicode() > 127 || !IsNumberChar(static_cast<char>(c.unicode())))) {
            accepted = false;
        }
    }
    edited_[static_cast<size_t>(box)] = Changed;
    if (!accepted) {
        QApplication::beep();
        return true;
    }
    return false;
}

void Temperature::boxChanged(int box) {
    const auto i = static_cast<size_t>(box);
    if (edited_[i] != Changed) return;
    const QString text = boxAt(box)->text();
    double v = 0;
    if (!ReadTemperature(text, v)) {
        for (int b = Celsius; b <= Rankine; ++b) {
            if (b != box && boxAt(b)->text() != text) boxAt(b)->setText(QString());
        }
    } else {
        DecimalPlaces = static_cast<int16_t>(text.size() - ((text + '.').indexOf('.') + 1));
        auto put = [this](QLineEdit* e, double x) {
            e->setText(QString::fromStdString(FormatTemperature(x)));
        };
        const double nineFifths = 9.0 / 5.0;
        const double fiveNinths = 5.0 / 9.0;
        switch (box) {
            case Celsius:
                put(txtF, nineFifths * v + 32);
                put(txtK, v + 273.15);
                put(txtR, nineFifths * (v + 273.15));
                break;
            case Fahrenheit:
                put(txtC, fiveNinths * (v - 32));
                put(txtK, fiveNinths * (v - 32) + 273.15);
                put(txtR, nineFifths * (fiveNinths * (v - 32) + 273.15));
                break;
            case Kelvin:
                put(txtC, v - 273.15);
                put(txtF, nineFifths * (v - 273.15) + 32);
                put(txtR, nineFifths * v);
                break;
            default:
                put(txtK, fiveNinths * v);
                put(txtC, fiveNinths * v - 273.15);
                put(txtF, nineFifths * (fiveNinths * v - 273.15) + 32);
                break;
        }
    }
    edited_[i].clear();
    checkAbsoluteZero();
}

void Temperature::checkAbsoluteZero() {
    double k = 0;
    if (ReadTemperature(txtK->text(), k) && k < 0) {
        ShowMessage("Of course, you know temperatures below absolute zero are meaningless.", ProgramTitle,
                    MsgIcon::Information);
    }
}

}  // namespace kelunor
