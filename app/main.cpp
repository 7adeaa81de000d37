// The desktop program: binds the engine's message boxes, input boxes, help
// and program end to Qt, creates the loading and calculator windows, runs the
// calculator's start-up sequence and then the event loop.
#include "app/command_line.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/desktop/icon_pixels.h"
#include "engine/compiler.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "platform/help_viewer.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "windows/accessible_names.h"
#include "windows/dim_conv.h"
#include "windows/loading.h"

int main(int argc, char** argv) {
    // Read before QApplication, which needs a display; it takes Qt's own
    // options out of argv itself.
    const kelunor::CommandLine commandLine = kelunor::ReadCommandLine(kelunor::ArgumentList(argc, argv));
    if (!commandLine.start) return kelunor::PrintAnswer(commandLine);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelunor");
    QApplication::setDesktopFileName("io.github.kelunor.Kelunor");
    // The sizes the icon is drawn at up to 64 pixels, so that title bars, task
    // switchers and the About window pick one instead of scaling. Every size
    // is sent to the window system with each window, so the larger drawings,
    // which no window of the program shows, are left to the installed icon
    // theme.
    QIcon icon;
    for (int i = 0; i < kelunor::WindowIconPixelCount; ++i) {
        const kelunor::IconPixels& p = kelunor::WindowIconPixels[i];
        icon.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(p.argb), p.size, p.size, QImage::Format_ARGB32)));
    }
    QApplication::setWindowIcon(icon);
    // The calculator window ends the program itself; hiding windows while
    // the definitions load must not.
    QApplication::setQuitOnLastWindowClosed(false);

    kelunor::QtMessageSink messages;
    kelunor::QtInputSink inputs;
    kelunor::QtProgramEnder ender;
    kelunor::SetMessageSink(&messages);
    kelunor::SetInputSink(&inputs);
    kelunor::SetProgramEnder(&ender);
    kelunor::DuplicateWarningLimit = kelunor::DesktopDuplicateWarnings;
    // The bytes the system names the directory by: a round trip through a
    // QString loses a name that is not valid UTF-8.
    kelunor::UseFilesOfExecutable();

    kelunor::HelpOnDemand help(QString::fromStdString(kelunor::FileFor("HLP")),
                               [](kelunor::HelpViewer* viewer) { kelunor::ApplyAccessibleNames(viewer); });
    kelunor::SetHelpService(&help);

    kelunor::Loading loading;
    kelunor::SetLoadingView(&loading);
    kelunor::DimConv calculator(&loading);
    if (!calculator.startUp()) return 1;
    // F1 opens the topic of the active window or menu item, while there is
    // a help file to open.
    if (calculator.helpFileFound()) kelunor::InstallContextHelp(help);
    return QApplication::exec();
}
