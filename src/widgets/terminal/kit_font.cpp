#include "widgets/terminal/kit_font.h"

#include "config/terminal_tokens.h"
#include "config/text_styles.h"

namespace orvo {
namespace {

const QString &familyOf(FontSlot slot) {
    switch (slot) {
    case FontSlot::Display:
        return TerminalTokens::displayFont();
    case FontSlot::Ui:
        return TerminalTokens::uiFont();
    case FontSlot::Mono:
        break;
    }
    return TerminalTokens::monoFont();
}

} // namespace

KitFont::KitFont(FontSlot slot, qreal size, int weight, qreal letterSpacing)
    : _slot(slot)
    , _size(size)
    , _weight(weight)
    , _spacing(letterSpacing) {}

void KitFont::_refresh() const {
    const QString &family = familyOf(_slot);
    if (family == _family) return;
    _family = family;
    _font = kitFont(family, _size, _weight, _spacing);
    _metrics = QFontMetricsF(_font);
}

const QFont &KitFont::font() const {
    _refresh();
    return _font;
}

const QFontMetricsF &KitFont::metrics() const {
    _refresh();
    return _metrics;
}

qreal KitFont::width(const QString &text) const {
    return metrics().horizontalAdvance(text);
}

} // namespace orvo
