// Renders the application icon's SVG into the hicolor theme's fixed-size folders
// (OUTDIR/NxN/apps/NAME.png), so the installed PNGs always match the scalable source.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

int fail(const QString &message) {
    QTextStream(stderr) << "orvo-render-icon: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    // Qt chooses its platform plugin when the application object is created, so this has to come
    // first. Offscreen works without a display, and a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Five entries are the program name, SVG, OUTDIR, NAME and at least one size.
    if (arguments.size() < 5)
        return fail(QStringLiteral("usage: orvo-render-icon SVG OUTDIR NAME SIZE..."));

    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) return fail(QStringLiteral("cannot read ") + arguments.at(1));
    const QDir outDir(arguments.at(2));
    const QString name = arguments.at(3);

    for (qsizetype i = 4; i < arguments.size(); ++i) {
        bool ok = false;
        const int side = arguments.at(i).toInt(&ok);
        // Sizes are checked one by one, so with 48 64 abc the first two files are already written
        // when the run ends with code 1.
        if (!ok || side < 1 || side > 1024)
            return fail(QStringLiteral("bad size ") + arguments.at(i));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing it keeps the parts the drawing leaves
        // empty transparent.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter, and with it all drawing, before the image is
            // saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, side, side));
        }
        // Both %1 marks take the same number, so 48 gives 48x48/apps.
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QString file =
            outDir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!outDir.mkpath(folder) || !image.save(file))
            return fail(QStringLiteral("cannot write ") + file);
    }
    return 0;
}
