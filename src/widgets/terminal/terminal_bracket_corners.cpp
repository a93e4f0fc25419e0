/*
 * Wraps a child in a layout without margins and draws its corner marks through an overlay above
 * it. paintMarks() is static and needs only a painter, an area and a colour, so it also works
 * without the wrapper. The accent is looked up at each paint, so the overlay's repaint on a theme
 * change is enough.
 */
#include "widgets/terminal/terminal_bracket_corners.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/overlay_painter.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Draws an L with its outer corner at the origin. A pen paints to both sides of its line, so the
// lines move in by half the stroke, 0.75 for 1.5, to keep the outer edges at 0.
void paintMark(QPainter &p, const QColor &color) {
    const auto &st = kit::kBrackets;
    const qreal half = st.stroke / 2;
    p.setPen(QPen(color, st.stroke, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(0, half), QPointF(st.length, half));
    p.drawLine(QPointF(half, 0), QPointF(half, st.length));
}

} // namespace

TerminalBracketCorners::TerminalBracketCorners(QWidget *child, QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // No pointer is kept, as this widget owns the overlay and deletes it.
    new OverlayPainter(this, [](QPainter &p, const QRect &area) {
        paintMarks(p, area, QColor::fromRgba(TerminalStyle::instance().accent().color));
    });
}

void TerminalBracketCorners::paintMarks(QPainter &painter, const QRect &area, const QColor &color) {
    const auto &st = kit::kBrackets;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    // With stroke 1.5 and offset 1 the arms span -1 to 0.5 across the edge; the clip leaves the
    // inner 0.5.
    painter.translate(area.left() - st.offset, area.top() - st.offset);
    paintMark(painter, color);
    painter.restore();

    // The second mark is the first turned half a circle about its own centre.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    // Uses left() + width() because QRect::right() is one less. For an area 100 wide from 0, the
    // centre falls at 100 + 1 - 5 = 96 and the mark's outer edge at 101, mirroring the -1 at the
    // other corner.
    painter.translate(area.left() + area.width() + st.offset - st.length / 2,
                      area.top() + area.height() + st.offset - st.length / 2);
    painter.rotate(180);
    painter.translate(-st.length / 2, -st.length / 2);
    paintMark(painter, color);
    painter.restore();
}

} // namespace orvo
