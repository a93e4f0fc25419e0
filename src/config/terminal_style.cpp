/*
 * Keeps one process-wide record of the active look and signals when it differs. It stores
 * pointers, so a palette or accent passed to set() must outlive it.
 */
#include "config/terminal_style.h"

#include "config/terminal_tokens.h"

#include <QWidget>

namespace orvo {

TerminalStyle::TerminalStyle()
    : _palette(&TerminalTokens::darkPalette())
    , _accent(&TerminalAccents::defaultAccent())
    , _fontFamily(TerminalTokens::displayFont()) {}

TerminalStyle &TerminalStyle::instance() {
    static TerminalStyle style;
    return style;
}

void TerminalStyle::set(const TerminalPalette &palette, const TerminalAccent &accent,
                        Brightness brightness) {
    // The font slots hold one family; widgets that set fonts on labels take it on this signal.
    const QString &family = TerminalTokens::displayFont();
    // Addresses are compared, not colours: an equal copy elsewhere would count as a change.
    if (&palette == _palette && &accent == _accent && brightness == _brightness &&
        family == _fontFamily)
        return;
    _palette = &palette;
    _accent = &accent;
    _brightness = brightness;
    _fontFamily = family;
    Q_EMIT changed();
}

void TerminalStyle::repaintOnChange(QWidget *receiver) {
    // With the widget as context, the connection ends when the widget is destroyed.
    QObject::connect(&instance(), &TerminalStyle::changed, receiver,
                     [receiver] { receiver->update(); });
}

} // namespace orvo
