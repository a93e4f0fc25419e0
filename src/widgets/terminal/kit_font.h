#pragma once

#include "config/text_styles.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace orvo {

enum class FontSlot { Mono, Display, Ui };

// A font of the kit in one of the three family slots. It is rebuilt only when the slot's family
// changed since the last use, so widgets can ask for it on every paint.
class KitFont {
public:
    KitFont(FontSlot slot, qreal size, int weight, qreal letterSpacing);
    // The font of a role of the text-style table, in the role's slot.
    explicit KitFont(TextRole role);

    const QFont &font() const;
    const QFontMetricsF &metrics() const;
    qreal size() const { return _size; }
    // Width of a text in this font including the spacing after each character.
    qreal width(const QString &text) const;

private:
    KitFont(FontFamilyFn familyOf, qreal size, int weight, qreal letterSpacing);
    void _refresh() const;

    FontFamilyFn _familyOf;
    qreal _size;
    int _weight;
    qreal _spacing;
    mutable QString _family;
    mutable QFont _font;
    mutable QFontMetricsF _metrics{QFont()};
};

} // namespace orvo
