#pragma once

#include "widgets/terminal/frame_painter.h"

#include <QColor>

class QString;

namespace orvo::kit {

// A small framed square or disc with a Material glyph in its middle: transaction kinds, quick
// actions, outcome and status badges.
struct IconTileStyle {
    FrameStyle frame;
    qreal icon = 0; // the glyph's side
};

struct IconTileColors {
    QColor fill;
    QColor border;
    QColor icon;
};

// A colour at the given opacity: the tint of a tile's fill or border.
QColor tinted(QColor color, qreal opacity);

// The tile fills `outer`; the glyph is centred in it.
void paintIconTile(QPainter &painter, const QRectF &outer, const QString &icon,
                   const IconTileColors &colors, const IconTileStyle &style);

} // namespace orvo::kit
