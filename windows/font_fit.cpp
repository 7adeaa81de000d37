// A shortcut of FittingFontByScan (layout.cpp), whose scan defines the
// answer. Every size and width the scan tries costs a font engine of its own,
// and most of an engine's cost is the font configuration's match for it: of
// the scan's time nearly all. A text set semi-condensed is never wider nor
// taller than in the normal width at the same size, so where the
// semi-condensed width does not fit the normal one does not either: at each
// size the semi-condensed width is tried first, and the normal width only
// where it fits, which leaves out the normal width of every size that fails.
// The answer is the scan's: the first size that fits, in the normal width if
// it fits there. A test compares the two over many boxes.
#include "windows/layout.h"

namespace kelunor::ui {

QFont FittingFont(const QString& family, double pointSize, bool bold, const std::vector<FitCheck>& checks,
                  double minPointSize) {
    QFont font = FittingBase(family, bold);
    size_t lastFailed = 0;
    for (double pt = pointSize; pt >= minPointSize; pt -= 0.25) {
        font.setPointSizeF(pt);
        font.setStretch(QFont::SemiCondensed);
        if (!AllFit(font, checks, lastFailed)) continue;
        QFont normal = font;
        normal.setStretch(QFont::Unstretched);
        size_t normalFailed = lastFailed;
        return AllFit(normal, checks, normalFailed) ? normal : font;
    }
    font.setPointSizeF(minPointSize);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

}  // namespace kelunor::ui
