#pragma once

#include "widgets/terminal/frame_painter.h"

#include <QColor>
#include <QString>

class QPainter;

namespace orvo {

class KitFont;
struct TerminalPalette;

namespace kit {

// A closed drop-down field: a framed box with an optional leading icon, the chosen text cut to
// fit, and the drop-down arrow at the right edge.
struct DropdownStyle {
    qreal radius = kRadius;
    qreal paddingH = 0;
    qreal icon = 0; // side of the leading icon and of the arrow
    qreal gap = 0;  // after the leading icon and before the arrow
};

struct DropdownLook {
    QColor fill;
    QColor border;
    qreal borderWidth = kBorder;
    QString leadingIcon; // none when empty
    QColor iconColor;    // of the leading icon
    QColor arrowColor;
    QColor textColor;
};

// A box on the surface with the line border, muted icons and text in the text colour.
DropdownLook plainDropdownLook(const TerminalPalette &palette, const QString &leadingIcon);

void paintDropdownField(QPainter &painter, const QRectF &outer, const QString &text,
                        const KitFont &font, const DropdownLook &look, const DropdownStyle &style);

} // namespace kit
} // namespace orvo
