#pragma once

#include <QPointF>

class QColor;
class QPainter;
class QPainterPath;
class QWidget;

namespace orvo {

class Animation;

namespace kit {

// The wave of a press: it spreads from where the press landed until it reaches the farthest
// corner of its widget, fading out as it grows.
struct RippleStyle {
    int durationMs = 350;
    qreal opacity = 0; // of the colour when the wave starts
};
inline constexpr RippleStyle kButtonRipple{.opacity = 0.14};
inline constexpr RippleStyle kCardRipple{.opacity = 0.12};

class Ripple {
public:
    // The wave repaints `owner` while it runs and lives as long as it.
    Ripple(QWidget *owner, const RippleStyle &style);

    void start(const QPointF &origin);
    // Paints the running wave inside `shape`; nothing once it has faded.
    void paint(QPainter &painter, const QPainterPath &shape, const QColor &color) const;

private:
    QWidget *_owner;
    RippleStyle _st;
    Animation *_wave;
    QPointF _origin;
};

} // namespace kit
} // namespace orvo
