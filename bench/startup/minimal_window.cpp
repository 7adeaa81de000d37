// The floor the desktop program's start-up is measured against: the least a
// Qt Widgets program does to put a window on the screen, one QMainWindow
// holding a label, with no work of its own. Built and started in the same run
// as Kelunor, by the same measurement, so that the ratio of the two is a
// property of Kelunor and not of the machine.
//
// usage: minimal_window [TITLE]   (default "Minimal Ready")
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Minimal Ready"));
    window.setCentralWidget(new QLabel(QStringLiteral("A calculator for quantities with units"), &window));
    window.show();
    return QApplication::exec();
}
