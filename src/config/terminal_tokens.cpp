/*
 * Owns the two constant palettes and the font slots the kit reads. The slots start as Inter and
 * are replaced together. Nothing is signalled here, so the caller announces a new family, as
 * AppearanceBinding does through TerminalStyle::set().
 */
#include "config/terminal_tokens.h"

namespace orvo {
namespace {

// Values follow TerminalPalette's field order, so moving a field there shifts the colours here.
// The last one is translucent, with alpha 9 of 255.
constexpr TerminalPalette kDark{
    0xFF0B0D0E, 0xFF111416, 0xFF171B1E, 0xFF1F2428, 0xFF262C31, 0xFF333A40, 0xFFE8EDF0, 0xFFA8B2BA,
    0xFF6C7680, 0xFF424A52, 0xFFFFB627, 0xFFFF4D4D, 0xFF53B8FF, 0xFFB8FF3D, 0x09FFFFFF,
};

constexpr TerminalPalette kLight{
    0xFFF4F1EA, 0xFFECE8DF, 0xFFE3DED1, 0xFFD8D2C2, 0xFFC9C2AF, 0xFFB2AA94, 0xFF0A2540, 0xFF3A4A60,
    0xFF6B7486, 0xFF9AA0AC, 0xFFB07A00, 0xFFC9372C, 0xFF0A2540, 0xFF1F7A3A, 0x0F0A2540,
};

struct FontSlots {
    QString mono = QStringLiteral("Inter");
    QString display = QStringLiteral("Inter");
    QString ui = QStringLiteral("Inter");
};

FontSlots &fontSlots() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static FontSlots fonts;
    return fonts;
}

} // namespace

const TerminalPalette &TerminalTokens::darkPalette() {
    return kDark;
}

const TerminalPalette &TerminalTokens::lightPalette() {
    return kLight;
}

const QString &TerminalTokens::monoFont() {
    return fontSlots().mono;
}

const QString &TerminalTokens::displayFont() {
    return fontSlots().display;
}

const QString &TerminalTokens::uiFont() {
    return fontSlots().ui;
}

void TerminalTokens::applyFontFamily(const QString &name) {
    QString family = name.trimmed();
    if (family.isEmpty()) family = QStringLiteral("Inter");
    fontSlots() = FontSlots{family, family, family};
}

} // namespace orvo
