/*
 * Draws a circle that grows and fades after a press, driven by an animation from 0 to 1. The value
 * 1 also means at rest: start() goes back to 0, and paint() draws nothing once 1 is reached.
 */
#include "widgets/terminal/ripple.h"

#include "widgets/terminal/motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace orvo::kit {

Ripple::Ripple(QWidget *owner, const RippleStyle &style)
    : _owner(owner)
    , _st(style)
    , _wave(new Animation(owner, [owner] { owner->update(); })) {
    _wave->jumpTo(1);
}

void Ripple::start(const QPointF &origin) {
    _origin = origin;
    _wave->start(0, 1, _st.durationMs);
}

void Ripple::paint(QPainter &painter, const QPainterPath &shape, const QColor &color) const {
    const qreal progress = _wave->value();
    if (progress >= 1) return;
    QColor wave = color;
    wave.setAlphaF(float(_st.opacity * (1 - progress)));
    // The diagonal covers the widget from any press point inside it. At 30 by 40 it is 50, so
    // halfway through the radius is 25 and the opacity half its starting value.
    const qreal radius = std::hypot(_owner->width(), _owner->height()) * progress;
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wave);
    painter.drawEllipse(_origin, radius, radius);
    painter.restore();
}

} // namespace orvo::kit
