// Helpers shared by the hand-written window layouts: positions in twips and
// fonts that fit the fixed control sizes.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace kelunor::ui {

// 15 twips make one pixel at 96 dpi; Qt's high-DPI scaling does the rest.
inline constexpr int TwipsPerPixel = 15;

inline int Px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline QRect Twips(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A text that must fit into a box of the given pixel size. Single-line texts
// need their advance and line height (or, with glyphsOnly, the extent of
// their glyphs, for large captions); wrapped texts their wrapped height.
struct FitCheck {
    QString text;
    int width = 0;
    int height = 0;
    bool wrap = false;
    bool glyphsOnly = false;
};

bool Fits(const QFont& font, const FitCheck& check);

// The font of `family` (the desktop's sans-serif when empty), bold as asked,
// at `pointSize` or the largest smaller size in quarter points in which every
// check fits. At each size the normal width is tried first, then the
// semi-condensed width. Never below minPointSize (semi-condensed there when
// nothing fits). This scan defines the answer.
QFont FittingFontByScan(const QString& family, double pointSize, bool bold,
                        const std::vector<FitCheck>& checks, double minPointSize = 6.0);

// The scan's answer, found with fewer sizes tried (font_fit.cpp): what the
// windows use.
QFont FittingFont(const QString& family, double pointSize, bool bold, const std::vector<FitCheck>& checks,
                  double minPointSize = 6.0);

// The parts the two share: the base font (family, weight) and whether every
// check fits, the one that failed last tried first.
QFont FittingBase(const QString& family, bool bold);
bool AllFit(const QFont& font, const std::vector<FitCheck>& checks, size_t& lastFailed);

// Room for the caption of a radio button of the given width.
int RadioTextRoom(const QWidget* radio, int width);
// Room for the caption of a push button of the given width.
int ButtonTextRoom(int width);

// A frame whose caption sits on its top rule, with the controls inside
// placed relative to the frame's corner.
class CaptionFrame final : public QWidget {
public:
    CaptionFrame(const QString& title, QWidget* parent);
    QString title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

}  // namespace kelunor::ui
