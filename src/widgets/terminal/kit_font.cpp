/*
 * Maps a font slot or text role to a function that names the family, and builds the font and its
 * metrics when asked. The function is called again on each use, so a new family reaches existing
 * objects without any notification.
 */
#include "widgets/terminal/kit_font.h"

#include "config/terminal_tokens.h"

namespace orvo {
namespace {

FontFamilyFn familyOf(FontSlot slot) {
    switch (slot) {
    case FontSlot::Display:
        return kDisplay;
    case FontSlot::Ui:
        return kUi;
    case FontSlot::Mono:
        break;
    }
    return kMono;
}

} // namespace

KitFont::KitFont(FontSlot slot, qreal size, int weight, qreal letterSpacing)
    : KitFont(familyOf(slot), size, weight, letterSpacing) {}

KitFont::KitFont(TextRole role)
    : KitFont(textRoleSpec(role).family, textRoleSpec(role).size, textRoleSpec(role).weight,
              textRoleSpec(role).spacing) {}

KitFont::KitFont(FontFamilyFn familyOf, qreal size, int weight, qreal letterSpacing)
    : _familyOf(familyOf)
    , _size(size)
    , _weight(weight)
    , _spacing(letterSpacing) {}

void KitFont::_refresh() const {
    const QString &family = _familyOf();
    // Size, weight and spacing are fixed at construction, so comparing the family is enough. Font
    // and metrics are renewed together and stay in step.
    if (family == _family) return;
    _family = family;
    _font = kitFont(family, _size, _weight, _spacing);
    _metrics = QFontMetricsF(_font);
}

const QFont &KitFont::font() const {
    // The reference is to the cached member, whose content changes once a later call finds another
    // family.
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
