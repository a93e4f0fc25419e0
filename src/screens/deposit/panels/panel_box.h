#pragma once

#include <QRectF>

class QPainter;

namespace orvo {

struct TerminalPalette;

// The quiet boxed look of the deposit hints: surface fill, a 1 px line border, radius 8.
void paintPanelBox(QPainter &painter, const QRectF &rect, const TerminalPalette &palette);

} // namespace orvo
