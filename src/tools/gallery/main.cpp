/*
 * Writes the component gallery to PNG files and reports success through the exit code. main()
 * prepares fonts, reduced motion and the output folder, then renderAll() goes through themes and
 * accents. For each pair it sets the global style first and builds new widgets after it, because
 * they read the style as they are made.
 */
#include "gallery_page.h"
#include "overlay_sheet.h"

#include "config/app_theme.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "platform/font_loader.h"
#include "widgets/terminal/motion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

using namespace orvo;

namespace {

struct Width {
    const char *name;
    int pixels;
};

bool renderAll(const QDir &out) {
    SystemFontLoader loader;
    const Width widths[] = {{"narrow", 420}, {"wide", 1000}};
    bool ok = true;
    // With n accents this writes 6n files: two themes times two widths gives 4n sheets, and each
    // theme and accent adds one overlay picture.
    for (const bool dark : {true, false}) {
        const auto &palette = dark ? TerminalTokens::darkPalette() : TerminalTokens::lightPalette();
        const Brightness brightness = dark ? Brightness::Dark : Brightness::Light;
        for (const auto &accent : TerminalAccents::all()) {
            TerminalStyle::instance().set(palette, accent, brightness);
            AppTheme::buildTheme(palette, accent, brightness, QString(), loader).applyTo(*qApp);
            for (const Width &width : widths) {
                GalleryPage page(width.pixels < 600);
                page.setFixedWidth(width.pixels);
                page.adjustSize();
                // adjustSize() limits a top-level window to about two thirds of the screen, so the
                // full height is set from the size hint afterwards.
                page.resize(width.pixels, page.sizeHint().height());
                const QString name = QStringLiteral("gallery-%1-%2-%3.png")
                                         .arg(dark ? "dark" : "light", accent.idText(), width.name);
                // save() stands before ok so that it still runs after an earlier failure. One bad
                // file makes the final result false but does not stop the rest.
                ok = page.grab().save(out.filePath(name)) && ok;
            }
            const QString overlays =
                QStringLiteral("overlays-%1-%2.png").arg(dark ? "dark" : "light", accent.idText());
            ok = renderOverlaySheet().save(out.filePath(overlays)) && ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    loadEmbeddedFonts();
    Motion::setReduced(true);
    TerminalTokens::applyFontFamily(QStringLiteral("Inter"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders every shared component to PNG."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                      QStringLiteral("DIR")});
    parser.process(app);
    // showHelp() ends the process with code 2, so the code below can count on a value for out.
    if (!parser.isSet(QStringLiteral("out"))) parser.showHelp(2);

    QDir out(parser.value(QStringLiteral("out")));
    // Creates the folder itself with any missing parents, and also succeeds when it already
    // exists.
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << out.path() << '\n';
        return 1;
    }
    return renderAll(out) ? 0 : 1;
}
