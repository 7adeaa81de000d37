// The numeric output format dialog: fixed point or scientific notation and
// the number of significant digits (2 to 15). OK applies the choice and makes
// the calculator recompute; Cancel and the frame change nothing.
#pragma once

#include <QDialog>

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kelunor {

class FrmOutDigits : public QDialog {
public:
    explicit FrmOutDigits(QWidget* parent = nullptr);

    QRadioButton* optFixed;
    QRadioButton* optSciFormat;
    QLabel* lblSigDigits;
    QScrollBar* hscSigDigits;
    QPushButton* butOK;
    QPushButton* butCancel;

private:
    void showDigits();
    void apply();

    QButtonGroup* notation_;
};

}  // namespace kelunor
