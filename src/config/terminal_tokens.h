#pragma once

#include "config/terminal_palette.h"

#include <QString>

namespace orvo {

struct TerminalTokens {
    static const TerminalPalette &darkPalette();
    static const TerminalPalette &lightPalette();

    // Process-wide font slots read by the kit each time it paints. After start-up all three hold
    // the one family the server chose, so a font change needs only a repaint.
    static const QString &monoFont();
    static const QString &displayFont();
    static const QString &uiFont();

    // Blank means the default family "Inter".
    static void applyFontFamily(const QString &name);
};

} // namespace orvo
