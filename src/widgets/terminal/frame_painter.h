#pragma once

#include "widgets/terminal/kit_style.h"

#include <QRectF>

class QBrush;
class QColor;
class QPainter;
class QPainterPath;

namespace orvo::kit {

// The outline every framed surface draws: a border stroked half a pixel inside the widget's edge,
// so a one-pixel line covers whole pixels instead of smearing over two.
struct FrameStyle {
    qreal radius = 0; // corner radius of the stroked outline
    qreal border = kBorder;
    qreal inset = 0.5;  // from the outer edge to the middle of the border
    bool round = false; // an ellipse instead of a rounded rectangle
};
inline constexpr FrameStyle kFrame{.radius = kRadius};
// Cards take the radius of their outer edge to the middle of the border.
inline constexpr FrameStyle kCardFrame{.radius = kRadius - 0.5};
// The selected segment of a segment bar.
inline constexpr FrameStyle kSegmentFrame{.radius = kSegmentRadius};

// A frame whose border of any width lies wholly inside the outer edge, as a field's border does
// when it thickens to show focus or an error.
constexpr FrameStyle innerFrame(qreal radius, qreal border) {
    return {.radius = radius, .border = border, .inset = border / 2};
}

// The outline's rectangle inside the outer one.
QRectF frameRect(const QRectF &outer, const FrameStyle &style);

// The rounded outline as a path, for surfaces that fill or clip by it before stroking.
QPainterPath framePath(const QRectF &outer, const FrameStyle &style);

// Fills and strokes the frame; a transparent border or an empty brush leaves that part out.
void paintFrame(QPainter &painter, const QRectF &outer, const QBrush &fill, const QColor &border,
                const FrameStyle &style);

} // namespace orvo::kit
