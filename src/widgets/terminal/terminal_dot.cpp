/*
 * Paints a filled circle with a glow in two ways. The widget draws only the circle and leaves the
 * glow to a drop shadow effect, while paintDot draws both with a caller's painter, imitating the
 * blur with a radial gradient. Both scale the colour's alpha by the same factor for the glow, so a
 * translucent dot gets a fainter one.
 */
#include "widgets/terminal/terminal_dot.h"

#include "widgets/terminal/kit_style.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QRadialGradient>

namespace orvo {

TerminalDot::TerminalDot(const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent)
    , _color(color)
    , _diameter(diameter) {
    setFixedSize(diameter, diameter);
    // The glow spreads beyond the dot's own square, which a child cannot paint into.
    auto *glow = new QGraphicsDropShadowEffect(this);
    glow->setOffset(0, 0);
    glow->setBlurRadius(kit::kDotGlowBlur);
    setGraphicsEffect(glow);
    // Must follow setGraphicsEffect, because setColor fetches the effect back from the widget.
    setColor(color);
}

void TerminalDot::setColor(const QColor &color) {
    _color = color;
    QColor shadow = color;
    shadow.setAlphaF(color.alphaF() * kit::kDotGlowAlpha);
    // The cast relies on the constructor's effect still being the installed one.
    static_cast<QGraphicsDropShadowEffect *>(graphicsEffect())->setColor(shadow);
    update();
}

void TerminalDot::paintDot(QPainter &painter, const QPointF &center, qreal diameter,
                           const QColor &color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A blur of radius r spreads a shape's edge over about r/2 pixels on each side.
    const qreal glowRadius = diameter / 2 + kit::kDotGlowBlur / 2;
    QRadialGradient glow(center, glowRadius);
    QColor inner = color;
    inner.setAlphaF(color.alphaF() * kit::kDotGlowAlpha);
    // The same colour at zero alpha, so the fade changes opacity and not hue.
    QColor outer = color;
    outer.setAlpha(0);
    glow.setColorAt(0, inner);
    // Holds full glow up to the circle's edge, then fades. With a diameter of 8 and a blur of 6,
    // glowRadius is 4 + 3 = 7 and this stop sits at 4/7.
    glow.setColorAt(diameter / 2 / glowRadius, inner);
    glow.setColorAt(1, outer);
    painter.setBrush(glow);
    painter.drawEllipse(center, glowRadius, glowRadius);
    painter.setBrush(color);
    painter.drawEllipse(center, diameter / 2, diameter / 2);
    painter.restore();
}

void TerminalDot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(QRectF(rect()));
}

} // namespace orvo
