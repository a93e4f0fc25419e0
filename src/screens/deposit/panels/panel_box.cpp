/*
 * Draws one rounded box in the palette's surface and line colours; the pen, brush and antialiasing
 * it sets remain on the caller's painter.
 */
#include "screens/deposit/panels/panel_box.h"

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_style.h"

#include <QPainter>

namespace orvo {

void paintPanelBox(QPainter &painter, const QRectF &rect, const TerminalPalette &palette) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(TerminalPalette::c(palette.line), kit::kBorder));
    painter.setBrush(TerminalPalette::c(palette.surface));
    // Insetting by half the pen keeps the whole border within rect.
    const qreal half = kit::kBorder / 2;
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), kit::kRadius - half,
                            kit::kRadius - half);
}

} // namespace orvo
