#include "config/terminal_style.h"

#include "config/terminal_tokens.h"

#include <QWidget>

namespace orvo {

TerminalStyle::TerminalStyle()
    : _palette(&TerminalTokens::darkPalette())
    , _accent(&TerminalAccents::defaultAccent()) {}

TerminalStyle &TerminalStyle::instance() {
    static TerminalStyle style;
    return style;
}

void TerminalStyle::set(const TerminalPalette &palette, const TerminalAccent &accent,
                        Brightness brightness) {
    if (&palette == _palette && &accent == _accent && brightness == _brightness) return;
    _palette = &palette;
    _accent = &accent;
    _brightness = brightness;
    Q_EMIT changed();
}

void TerminalStyle::repaintOnChange(QWidget *receiver) {
    QObject::connect(&instance(), &TerminalStyle::changed, receiver,
                     [receiver] { receiver->update(); });
}

} // namespace orvo
