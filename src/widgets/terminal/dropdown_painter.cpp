/*
 * Paints a closed drop-down field: frame first, then the optional icon, the arrow and the text.
 * Colours come in the look and sizes in the style, so the same routine serves fields of different
 * sizes. The text is placed last because its box is whatever the icons leave free.
 */
#include "widgets/terminal/dropdown_painter.h"

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo::kit {

DropdownLook plainDropdownLook(const TerminalPalette &palette, const QString &leadingIcon) {
    const QColor muted = TerminalPalette::c(palette.textMuted);
    return {.fill = TerminalPalette::c(palette.surface),
            .border = TerminalPalette::c(palette.line),
            .borderWidth = kBorder,
            .leadingIcon = leadingIcon,
            .iconColor = muted,
            .arrowColor = muted,
            .textColor = TerminalPalette::c(palette.text)};
}

void paintDropdownField(QPainter &painter, const QRectF &outer, const QString &text,
                        const KitFont &font, const DropdownLook &look, const DropdownStyle &style) {
    // The inset is half the border width, so a thicker border grows inwards and stays within
    // `outer`.
    paintFrame(painter, outer, look.fill, look.border, innerFrame(style.radius, look.borderWidth));
    const qreal iconTop = outer.top() + (outer.height() - style.icon) / 2.0;
    qreal textLeft = outer.left() + style.paddingH;
    if (!look.leadingIcon.isEmpty()) {
        MaterialIcon::paint(painter, QRectF(textLeft, iconTop, style.icon, style.icon),
                            look.leadingIcon, look.iconColor);
        // Without a leading icon the text starts right at the padding, with no empty slot kept.
        textLeft += style.icon + style.gap;
    }
    const QRectF arrow(outer.right() - style.paddingH - style.icon, iconTop, style.icon,
                       style.icon);
    MaterialIcon::paint(painter, arrow, QStringLiteral("arrow_drop_down"), look.arrowColor);
    // With a field 200 wide from 0, padding 12, icon 20 and gap 8, the arrow starts at 168 and the
    // text runs from 40 to 160.
    const QRectF textBox(textLeft, outer.top(), arrow.left() - style.gap - textLeft,
                         outer.height());
    painter.save();
    painter.setFont(font.font());
    painter.setPen(look.textColor);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     font.metrics().elidedText(text, Qt::ElideRight, textBox.width()));
    painter.restore();
}

} // namespace orvo::kit
