#include "app/after_first_frame.h"
#include "app/command_line.h"
#include "app/first_frame_probe.h"
#include "app/startup.h"
#include "data/api/system_proxy.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <QStringList>

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const orvo::CommandLine line = orvo::parseCommandLine(arguments);

    QApplication app(argc, argv);
    // On X11 the window class is the application name, which the desktop entry's StartupWMClass
    // names; on Wayland the application id is the desktop file name.
    QApplication::setApplicationName(QStringLiteral("orvo-client"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvo Client"));
    QApplication::setApplicationVersion(QStringLiteral(ORVO_APP_VERSION));
    // The interface language changes only the texts: numbers, dates and layout stay en-US and
    // left-to-right in every language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    // Looking the icon up walks every installed icon theme, a seventh of a start's work; the first
    // frame does not show it.
    orvo::afterFirstFrame(
        [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(ORVO_APP_ID))); });
    orvo::useSystemProxy();
    // The start-up measurement of bench/run; one look at the environment when it is not wanted.
    if (qEnvironmentVariableIsSet("ORVO_BENCH_FIRST_FRAME")) new orvo::FirstFrameProbe(&app);

    orvo::Startup startup;
    startup.run(line.server);
    return QApplication::exec();
}
