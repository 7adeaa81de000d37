#include "windows/frmoutdi.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "engine/format.h"
#include "engine/tables.h"

namespace kelunor {
namespace {

// 15 twips make one pixel at 96 dots per inch.
constexpr int Tw(int twips) { return (twips + 7) / 15; }

}  // namespace

FrmOutDigits::FrmOutDigits(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmOutDigits");
    setWindowTitle("Kelunor  ---  Numeric Output Format");
    setProperty("helpContext", 13);
    // The dialog carries no icon of its own.
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    setWindowIcon(QIcon(none));
    setFixedSize(Tw(5775), Tw(1050));

    // Three columns: the notation, the digit count, the buttons.
    for (int x : {1800, 4440}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(Tw(x) - 1, 0, 3, height());
    }

    optFixed = new QRadioButton("Fixed point", this);
    optFixed->setObjectName("optFixed");
    optFixed->setGeometry(Tw(240), Tw(240), Tw(1335), Tw(255));
    optSciFormat = new QRadioButton("Scientific", this);
    optSciFormat->setObjectName("optSciFormat");
    optSciFormat->setGeometry(Tw(240), Tw(600), Tw(1335), Tw(255));
    notation_ = new QButtonGroup(this);
    notation_->addButton(optFixed);
    notation_->addButton(optSciFormat);

    lblSigDigits = new QLabel(this);
    lblSigDigits->setObjectName("lblSigDigits");
    lblSigDigits->setAlignment(Qt::AlignCenter);
    lblSigDigits->setGeometry(Tw(2040), Tw(240), Tw(2055), Tw(255));
    hscSigDigits = new QScrollBar(Qt::Horizontal, this);
    hscSigDigits->setObjectName("hscSigDigits");
    hscSigDigits->setGeometry(Tw(2040), Tw(600), Tw(2055), Tw(255));
    hscSigDigits->setRange(2, 15);
    hscSigDigits->setSingleStep(1);
    hscSigDigits->setPageStep(1);
    hscSigDigits->setFocusPolicy(Qt::StrongFocus);

    butOK = new QPushButton("OK", this);
    butOK->setObjectName("butOK");
    butOK->setGeometry(Tw(4680), Tw(120), Tw(855), Tw(375));
    butOK->setDefault(true);
    butCancel = new QPushButton("Cancel", this);
    butCancel->setObjectName("butCancel");
    butCancel->setGeometry(Tw(4680), Tw(600), Tw(855), Tw(375));
    butCancel->setAutoDefault(false);

    setTabOrder(optFixed, optSciFormat);
    setTabOrder(optSciFormat, hscSigDigits);
    setTabOrder(hscSigDigits, butOK);
    setTabOrder(butOK, butCancel);

    // Every opening starts from the settings as they are.
    (SciFormat ? optSciFormat : optFixed)->setChecked(true);
    hscSigDigits->setValue(SigDigits);
    showDigits();

    connect(hscSigDigits, &QScrollBar::valueChanged, this, &FrmOutDigits::showDigits);
    connect(butOK, &QPushButton::clicked, this, &FrmOutDigits::apply);
    // Esc and the frame reject the dialog, like Cancel.
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmOutDigits::showDigits() {
    lblSigDigits->setText(QString::number(hscSigDigits->value()) + " significant digits");
}

void FrmOutDigits::apply() {
    SciFormat = optSciFormat->isChecked();
    SigDigits = static_cast<int16_t>(hscSigDigits->value());
    // Appends one blank to X, whose change handling recomputes everything.
    RefreshCalculator();
    accept();
}

}  // namespace kelunor
