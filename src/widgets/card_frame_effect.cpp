/*
 * Renders the widget to a pixmap and paints that pixmap back as the fill of a rounded frame,
 * scaled about its centre. The setters ask for a repaint when their value really changes, and draw
 * reads the stored values.
 */
#include "widgets/card_frame_effect.h"

#include "widgets/terminal/frame_painter.h"

#include <QPainter>

namespace orvo {

CardFrameEffect::CardFrameEffect(qreal radius, QObject *parent)
    : QGraphicsEffect(parent)
    , _radius(radius) {}

void CardFrameEffect::setScale(qreal scale) {
    if (scale == _scale) return;
    _scale = scale;
    update();
}

void CardFrameEffect::setBorder(const QColor &color) {
    if (color == _border) return;
    _border = color;
    update();
}

void CardFrameEffect::draw(QPainter *painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    if (source.isNull()) return;
    const QRectF box(offset, source.deviceIndependentSize());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (_scale != 1) {
        painter->translate(box.center());
        painter->scale(_scale, _scale);
        // Moving the centre to the origin and back around the scaling keeps the centre in place.
        painter->translate(-box.center());
    }
    // Filling the rounded shape with the rendered card clips it with smooth corners.
    QBrush content(source);
    // A texture brush starts at the painter's origin, so it is shifted until the pixmap's corner
    // meets the box's corner.
    content.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
    kit::paintFrame(*painter, box, content, _border, {.radius = _radius - 0.5});
    painter->restore();
}

} // namespace orvo
