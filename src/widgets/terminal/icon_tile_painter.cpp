/*
 * Paints a framed tile, square or disc as its frame style says, and then the glyph centred over
 * it.
 */
#include "widgets/terminal/icon_tile_painter.h"

#include "widgets/terminal/material_icon.h"

#include <QBrush>

namespace orvo::kit {

QColor tinted(QColor color, qreal opacity) {
    // Replaces the alpha instead of scaling it: a half-transparent colour at opacity 0.2 ends up
    // at 0.2, not 0.1.
    color.setAlphaF(float(opacity));
    return color;
}

void paintIconTile(QPainter &painter, const QRectF &outer, const QString &icon,
                   const IconTileColors &colors, const IconTileStyle &style) {
    paintFrame(painter, outer, colors.fill, colors.border, style.frame);
    const QPointF centre = outer.center();
    MaterialIcon::paint(
        painter,
        QRectF(centre.x() - style.icon / 2, centre.y() - style.icon / 2, style.icon, style.icon),
        icon, colors.icon);
}

} // namespace orvo::kit
