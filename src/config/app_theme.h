#pragma once

#include "config/brightness.h"
#include "config/terminal_accent.h"
#include "config/terminal_palette.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace orvo {

class FontLoader;

// The look of the standard controls for one brightness: the application palette, the default
// font and one style sheet. Kit widgets paint from TerminalStyle instead.
struct AppTheme {
    QPalette palette;
    QFont font;
    QString styleSheet;

    static AppTheme buildTheme(const TerminalPalette &palette, const TerminalAccent &accent,
                               Brightness brightness, const QString &fontFamily,
                               FontLoader &loader);

    // Blank and any spelling of "inter" give "Inter" without asking the loader; a family the
    // loader cannot answer for also gives "Inter".
    static QString resolveFontFamily(const QString &name, FontLoader &loader);

    void applyTo(QApplication &app) const;
};

} // namespace orvo
