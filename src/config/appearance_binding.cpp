/*
 * Resolves the settings and the desktop's preference into one brightness, palette, accent and
 * font, then pushes them to the application and to the kit's shared style. A controller change
 * re-applies in each mode, a desktop change only in system mode. Construction applies nothing, so
 * the first look needs a call to apply() or a change signal.
 */
#include "config/appearance_binding.h"

#include "config/app_theme.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/theme_controller.h"
#include "platform/color_scheme.h"

#include <QApplication>

namespace orvo {

AppearanceBinding::AppearanceBinding(ThemeController &controller, ColorScheme &scheme,
                                     FontLoader &loader, QApplication &app, QObject *parent)
    : QObject(parent)
    , _controller(&controller)
    , _scheme(&scheme)
    , _loader(loader)
    , _app(app) {
    connect(&controller, &ThemeController::changed, this, &AppearanceBinding::apply);
    connect(&scheme, &ColorScheme::changed, this, [this] {
        if (_controller && _controller->mode() == ThemeMode::System) apply();
    });
}

Brightness AppearanceBinding::brightness() const {
    switch (_controller ? _controller->mode() : ThemeMode::System) {
    case ThemeMode::Light:
        return Brightness::Light;
    case ThemeMode::Dark:
        return Brightness::Dark;
    case ThemeMode::System:
        break;
    }
    // A lost controller counts as system mode, and a lost scheme gives dark.
    return (!_scheme || _scheme->prefersDark()) ? Brightness::Dark : Brightness::Light;
}

void AppearanceBinding::apply() {
    if (!_controller) return;
    const Brightness mode = brightness();
    // Bound by reference because TerminalStyle keeps and compares addresses; a local copy would
    // dangle after this call.
    const auto &palette =
        mode == Brightness::Dark ? TerminalTokens::darkPalette() : TerminalTokens::lightPalette();
    const auto &accent = _controller->accent();
    // The slots before the style: its change signal is what makes widgets take the new family.
    TerminalTokens::applyFontFamily(
        AppTheme::resolveFontFamily(_controller->fontFamily(), _loader));
    AppTheme::buildTheme(palette, accent, mode, _controller->fontFamily(), _loader).applyTo(_app);
    TerminalStyle::instance().set(palette, accent, mode);
    Q_EMIT applied();
}

} // namespace orvo
