// Finding the windows a test drives: a modal window the moment it is shown
// (the test answers it from inside its event loop), and a top-level window.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace kelunor::test {

// Runs `act` on the modal window of type W as soon as it is shown.
template <typename W>
void WhenModalShows(std::function<void(W*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start();
}

// The first top-level window of type W, or null.
template <typename W>
W* TopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w)) return found;
    return nullptr;
}

}  // namespace kelunor::test
