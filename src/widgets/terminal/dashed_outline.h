#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

namespace orvo {

// One dash along a contour of the outline, by distance from the contour's start.
struct DashPiece {
    int contour;
    qreal from;
    qreal to;
};

// The dashes of a card's rounded outline: every contour starts with a dash at distance 0, then a
// dash of 5 and a gap of 4 repeat; the last dash ends with the contour.
class DashedOutline {
public:
    static QPainterPath outline(const QRectF &rect);
    static QList<DashPiece> pieces(const QPainterPath &outline);
    // All dashes as one path, ready to stroke once.
    static QPainterPath dashes(const QRectF &rect);
};

} // namespace orvo
