/*
 * Draws a 270 degree arc whose start angle comes from a looping animation, started on show and set
 * back to 0 on hide. The animation's callback requests the repaint that reads the new angle.
 */
#include "widgets/spinner.h"

#include "config/terminal_style.h"
#include "widgets/terminal/motion.h"

#include <QPainter>

namespace orvo {
namespace {
constexpr int kTurnMs = 900;
}

Spinner::Spinner(int diameter, qreal stroke, QWidget *parent)
    : KitWidget(parent)
    , _diameter(diameter)
    , _stroke(stroke)
    , _turn(new Animation(this, [this] { update(); })) {
    _turn->setLooping(true);
    setFixedSize(diameter, diameter);
}

void Spinner::setColor(std::optional<QColor> color) {
    _color = color;
    update();
}

QSize Spinner::sizeHint() const {
    return {_diameter, _diameter};
}

void Spinner::showEvent(QShowEvent *event) {
    KitWidget::showEvent(event);
    _turn->start(0, 360, kTurnMs, QEasingCurve::Linear);
}

void Spinner::hideEvent(QHideEvent *event) {
    KitWidget::hideEvent(event);
    _turn->jumpTo(0);
}

void Spinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color =
        _color.value_or(TerminalPalette::c(TerminalStyle::of(this).accent().color));
    p.setPen(QPen(color, _stroke, Qt::SolidLine, Qt::RoundCap));
    // Half the stroke lies outside the arc's line, so the box shrinks by that and half a pixel
    // more: 1.5 for a stroke of 2.
    const qreal inset = _stroke / 2 + 0.5;
    // drawArc counts sixteenths of a degree anticlockwise, so the minus turns the ring clockwise:
    // 90 degrees becomes -1440.
    p.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), int(-_turn->value() * 16),
              270 * 16);
}

} // namespace orvo
