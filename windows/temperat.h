// The temperature converter: four boxes, Celsius, Fahrenheit, Kelvin and
// Rankine; whatever is typed into one is converted into the other three at
// every keystroke. Modeless; Close hides it with its values, closing it by
// its frame destroys it. The arithmetic and the number texts are in
// calc/temperature.h; this file binds widgets.
#pragma once

#include <QWidget>

#include <array>

#include "calc/temperature.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelunor {

class Temperature : public QWidget {
public:
    explicit Temperature(QWidget* parent = nullptr);

    // The digits after the point of the results: those of the last number
    // converted, within 0..MaxTemperaturePlaces.
    int decimalPlaces() const { return decimalPlaces_; }

    // "changed" while a box's key presses are not yet converted.
    QString editedMark(int box) const { return edited_[static_cast<size_t>(box)]; }

    QLineEdit* txtC;
    QLineEdit* txtF;
    QLineEdit* txtK;
    QLineEdit* txtR;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* butClear;
    QPushButton* butHelp;
    QPushButton* butClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fitFonts();
    void setKeyboardOrder();
    void connectEvents();
    void clearBoxes();
    void boxChanged(int box);
    void convertFrom(int box, double v);
    void checkAbsoluteZero();
    QLineEdit* boxAt(int box) const;
    int boxOf(QObject* o) const;

    int decimalPlaces_ = 0;
    std::array<QString, 4> edited_;
};

}  // namespace kelunor
