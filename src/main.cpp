#include "app/command_line.h"
#include "app/first_frame_probe.h"
#include "app/startup.h"

#include <QApplication>
#include <QLocale>

#include <QStringList>

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const orvo::CommandLine line = orvo::parseCommandLine(arguments);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvo-client"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvo Client"));
    QApplication::setApplicationVersion(QStringLiteral(ORVO_APP_VERSION));
    // The interface language changes only the texts: numbers, dates and layout stay en-US and
    // left-to-right in every language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    // The start-up measurement of bench/run; one look at the environment when it is not wanted.
    if (qEnvironmentVariableIsSet("ORVO_BENCH_FIRST_FRAME")) new orvo::FirstFrameProbe(&app);

    orvo::Startup startup;
    startup.run(line.server);
    return QApplication::exec();
}
