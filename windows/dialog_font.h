// The font of the companion windows: the desktop's own dialog font, made
// smaller only when a caption would not fit its fixed control.
#pragma once

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "windows/layout.h"

namespace kelunor::ui {

inline QFont DialogFont(const std::vector<FitCheck>& checks) {
    const double points = QApplication::font().pointSizeF();
    return FittingFont({}, points > 0 ? points : 9.0, false, checks);
}

inline FitCheck LabelFits(const QLabel* l) { return {l->text(), l->width(), l->height(), l->wordWrap()}; }
inline FitCheck ButtonFits(const QPushButton* b) {
    return {b->text(), ButtonTextRoom(b->width()), b->height()};
}
inline FitCheck RadioFits(const QRadioButton* r) {
    return {r->text(), RadioTextRoom(r, r->width()), r->height()};
}

}  // namespace kelunor::ui
