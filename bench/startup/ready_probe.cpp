// A Qt plugin that tells the start-up measurement when a program is ready for
// the user where no X server can be watched (the offscreen platform). Qt loads
// it into any Qt program started with QT_QPA_GENERIC_PLUGINS=kelunor_ready
// and QT_PLUGIN_PATH naming the folder above its "generic" folder; the
// program itself is not changed.
//
// Ready is the first moment a visible top-level window that the window
// system has exposed bears the title KELUNOR_READY_TITLE, and the window's
// Start button, where it has one, is enabled. At that moment the plugin
// writes one line to the file descriptor KELUNOR_READY_FD:
//   <CLOCK_MONOTONIC in ns> <VmHWM in kB>
// and watches no longer.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "peak_memory.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class ReadyWatch : public QObject {
public:
    ReadyWatch(int fd, QString title) : fd_(fd), title_(std::move(title)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Expose:
            case QEvent::Show:
            case QEvent::WindowTitleChange:
            case QEvent::EnabledChange:
            case QEvent::Paint:
                if (!done_ && Ready()) Report();
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Ready() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != title_) continue;
            const QWindow* handle = w->windowHandle();
            if (!handle || !handle->isExposed()) continue;
            const auto* start = w->findChild<QPushButton*>(QStringLiteral("butStart"));
            if (start && !start->isEnabled()) continue;
            return true;
        }
        return false;
    }

    void Report() {
        done_ = true;
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%lld %ld\n",
                                    static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec,
                                    kelunor::bench::PeakKb("self"));
        if (n > 0 && write(fd_, line, static_cast<size_t>(n)) < 0) std::perror("kelunor_ready");
        QApplication::instance()->removeEventFilter(this);
    }

    int fd_;
    QString title_;
    bool done_ = false;
};

}  // namespace

class ReadyProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ready_probe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("kelunor_ready"), Qt::CaseInsensitive) != 0) return nullptr;
        const char* fd = std::getenv("KELUNOR_READY_FD");
        const char* title = std::getenv("KELUNOR_READY_TITLE");
        if (!fd || !title || !QCoreApplication::instance()) return nullptr;
        auto* watch = new ReadyWatch(std::atoi(fd), QString::fromLocal8Bit(title));
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "ready_probe.moc"
