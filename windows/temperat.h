// The temperature converter: four boxes, Celsius, Fahrenheit, Kelvin and
// Rankine; whatever is typed into one is converted into the other three at
// every keystroke. Modeless; Close hides it with its values, closing it by
// its frame destroys it.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelunor {

class Temperature : public QWidget {
public:
    explicit Temperature(QWidget* parent = nullptr);

    // The number of digits after the point of the results; kept within 0..5
    // whenever a result is formatted.
    int16_t DecimalPlaces = 0;

    // "########0." with DecimalPlaces zeros after the point: no grouping,
    // the point always written, rounded.
    std::string FormatTemperature(double v);

    // An optional leading minus, digits with at most one point, at least one
    // digit.
    static bool IsTemperatureNumber(const QString& text);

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
    enum Box { Celsius, Fahrenheit, Kelvin, Rankine };
    void boxChanged(int box);
    void checkAbsoluteZero();
    QLineEdit* boxAt(int box) const;
    int boxOf(QObject* o) const;

    std::array<QString, 4> edited_;
};

}  // namespace kelunor
