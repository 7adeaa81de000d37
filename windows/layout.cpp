#include "windows/layout.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace kelunor::ui {

bool Fits(const QFont& font, const FitCheck& check) {
    const QFontMetrics fm(font);
    if (check.wrap) {
        const QRect r =
            fm.boundingRect(QRect(0, 0, check.width, 100000), Qt::TextWordWrap | Qt::AlignLeft, check.text);
        return r.width() <= check.width && r.height() <= check.height;
    }
    if (fm.horizontalAdvance(check.text) > check.width) return false;
    const int height = check.glyphsOnly ? fm.tightBoundingRect(check.text).height() : fm.height();
    return height <= check.height;
}

bool AllFit(const QFont& font, const std::vector<FitCheck>& checks, size_t& lastFailed) {
    // Every check must fit, so their order changes nothing but the cost: the
    // one that failed last is tried first, as it most likely fails again at
    // the next size, and each text measured costs a layout.
    if (checks.empty()) return true;
    if (lastFailed >= checks.size()) lastFailed = 0;
    if (!Fits(font, checks[lastFailed])) return false;
    for (size_t i = 0; i < checks.size(); ++i)
        if (i != lastFailed && !Fits(font, checks[i])) {
            lastFailed = i;
            return false;
        }
    return true;
}

QFont FittingBase(const QString& family, bool bold) {
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    font.setBold(bold);
    return font;
}

QFont FittingFontByScan(const QString& family, double pointSize, bool bold,
                        const std::vector<FitCheck>& checks, double minPointSize) {
    QFont font = FittingBase(family, bold);
    size_t lastFailed = 0;
    for (double pt = pointSize; pt >= minPointSize; pt -= 0.25) {
        font.setPointSizeF(pt);
        for (int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed)}) {
            font.setStretch(stretch);
            if (AllFit(font, checks, lastFailed)) return font;
        }
    }
    font.setPointSizeF(minPointSize);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

int RadioTextRoom(const QWidget* radio, int width) {
    const QStyle* style = radio ? radio->style() : QApplication::style();
    return width - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) -
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) - 2;
}

int ButtonTextRoom(int width) { return width - 6; }

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAccessibleName(title);
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int rule = fm.ascent() / 2 + 1;
    const QRect box = rect().adjusted(0, rule, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(box.left() + 1, box.top() + 1, box.right() - 1, box.top() + 1);
    p.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 1);
    const int left = 7;
    const int width = fm.horizontalAdvance(title_) + 4;
    p.fillRect(QRect(left, 0, width, fm.height()), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(left + 2, 0, width, fm.height()), Qt::AlignLeft | Qt::AlignTop, title_);
}

}  // namespace kelunor::ui
