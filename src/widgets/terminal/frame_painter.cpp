/*
 * Turns a frame style into geometry and paints it. The path and the painted frame take their
 * rectangle from the same function, so a fill or clip by the path lines up with the stroke.
 */
#include "widgets/terminal/frame_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace orvo::kit {

QRectF frameRect(const QRectF &outer, const FrameStyle &style) {
    // An outer width of 100 with inset 0.5 gives 0.5 to 99.5; a one-pixel pen then covers 0 to 1
    // at the left edge.
    return outer.adjusted(style.inset, style.inset, -style.inset, -style.inset);
}

QPainterPath framePath(const QRectF &outer, const FrameStyle &style) {
    QPainterPath shape;
    if (style.round)
        shape.addEllipse(frameRect(outer, style));
    else
        shape.addRoundedRect(frameRect(outer, style), style.radius, style.radius);
    return shape;
}

void paintFrame(QPainter &painter, const QRectF &outer, const QBrush &fill, const QColor &border,
                const FrameStyle &style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, style.border));
    painter.setBrush(fill);
    if (style.round)
        painter.drawEllipse(frameRect(outer, style));
    else
        painter.drawRoundedRect(frameRect(outer, style), style.radius, style.radius);
    painter.restore();
}

} // namespace orvo::kit
