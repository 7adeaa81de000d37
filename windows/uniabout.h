// The About window: the program's name and version, a few credits, and a
// small animation: a double click on the icon sets it bouncing around the
// window while two of the credit labels cycle through colours; another double
// click stops it. Modal; OK (Enter or Esc) closes it.
#pragma once

#include <QDialog>

#include <random>

class QLabel;
class QPushButton;
class QTimer;

namespace kelunor {

class FrmAboutUnits : public QDialog {
public:
    explicit FrmAboutUnits(QWidget* parent = nullptr);

    // An icon drawn in the sixteen standard colours, shown when the program
    // has no window icon of its own.
    static QPixmap ProgramIcon();
    // Colour number 0..15 of the standard sixteen-colour palette.
    static QColor PaletteColour(int index);

    void Picture1_DblClick();
    void Timer1_Timer();

    QLabel* Label7;
    QLabel* Picture1;
    QLabel* Label5;
    QLabel* lblQZR;
    QLabel* Label6;
    QLabel* lblMA;
    QPushButton* Command1;
    QTimer* Timer1;

    // Positions and speeds in twips.
    int HomeX = 0, HomeY = 0;
    int LimitX = 0, LimitY = 0;
    int ButtonX = 0, ButtonY = 0;
    int IconX = 0, IconY = 0;
    int SpeedX = 0, SpeedY = 0;
    // Kept from one opening of the window to the next.
    static int TickCount;
    static int ColourIndex;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double Rnd();
    void setLabelColour(const QColor& c);
    void placeIcon(int x, int y);

    std::mt19937 random_;
};

}  // namespace kelunor
