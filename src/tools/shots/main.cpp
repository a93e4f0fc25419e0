// Renders routes of the client offscreen against a server and writes them as PNG files, so every
// screen can be looked at in any language, theme, accent and size.
#include "platform/font_loader.h"
#include "tools/shots/shot_options.h"
#include "tools/shots/shot_session.h"
#include "widgets/terminal/motion.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

namespace {

QCoro::Task<> runAndQuit(orvo::shots::ShotOptions options) {
    int code = 1;
    try {
        code = co_await orvo::shots::takeShots(std::move(options));
    } catch (const std::exception &error) {
        QTextStream(stderr) << "orvo-shots: " << error.what() << '\n';
    }
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvo-shots"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    const auto parsed = orvo::shots::parseShotOptions(app.arguments());
    if (!parsed.options) {
        QTextStream(stderr) << "orvo-shots: " << parsed.error << '\n' << orvo::shots::shotUsage();
        return 2;
    }
    // Pictures show the end state of every transition, never a frame in between.
    orvo::Motion::setReduced(true);
    orvo::loadEmbeddedFonts();
    auto running = runAndQuit(*parsed.options);
    return QApplication::exec();
}
