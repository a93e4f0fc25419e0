/*
 * Cuts the border of a rounded rectangle into dashes as geometry. The outline is flattened into
 * polygons, pieces() lists each dash as a contour index with two distances along it, and dashes()
 * turns these into short open lines. Both flatten the same path, which keeps the indices matching.
 */
#include "widgets/terminal/dashed_outline.h"

#include "widgets/terminal/kit_style.h"

#include <QLineF>
#include <QPolygonF>

namespace orvo {
namespace {

qreal lengthOf(const QPolygonF &polygon) {
    qreal total = 0;
    for (qsizetype i = 1; i < polygon.size(); ++i)
        total += QLineF(polygon.at(i - 1), polygon.at(i)).length();
    return total;
}

// The points of a polygon between two distances along it.
QPolygonF stretch(const QPolygonF &polygon, qreal from, qreal to) {
    QPolygonF piece;
    qreal walked = 0;
    for (qsizetype i = 1; i < polygon.size() && walked < to; ++i) {
        const QLineF segment(polygon.at(i - 1), polygon.at(i));
        const qreal length = segment.length();
        const qreal end = walked + length;
        // Segments before the dash are passed over, as are those without length, which would
        // divide by zero. The first overlapping one gives two points and later ones just their
        // end, so a dash follows corners: 8 to 12 over two segments of 10 gives points at 8, 10
        // and 12.
        if (end > from && length > 0) {
            const qreal a = qMax(from, walked);
            const qreal b = qMin(to, end);
            if (piece.isEmpty()) piece << segment.pointAt((a - walked) / length);
            piece << segment.pointAt((b - walked) / length);
        }
        walked = end;
    }
    return piece;
}

} // namespace

QPainterPath DashedOutline::outline(const QRectF &rect) {
    QPainterPath path;
    path.addRoundedRect(rect, kit::kRadius, kit::kRadius);
    return path;
}

QList<DashPiece> DashedOutline::pieces(const QPainterPath &path) {
    QList<DashPiece> result;
    const QList<QPolygonF> contours = path.toSubpathPolygons();
    for (int index = 0; index < contours.size(); ++index) {
        const qreal length = lengthOf(contours.at(index));
        // Each contour starts its dashes at 0, and the last is cut at the contour's end. The step
        // must be above 0 for the loop to finish.
        for (qreal d = 0; d < length; d += kit::kDash.step)
            result.append({index, d, qMin(d + kit::kDash.dash, length)});
    }
    return result;
}

QPainterPath DashedOutline::dashes(const QRectF &rect) {
    const QPainterPath path = outline(rect);
    const QList<QPolygonF> contours = path.toSubpathPolygons();
    QPainterPath result;
    for (const DashPiece &piece : pieces(path))
        result.addPolygon(stretch(contours.at(piece.contour), piece.from, piece.to));
    return result;
}

} // namespace orvo
