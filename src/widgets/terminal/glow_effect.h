#pragma once

#include <QColor>
#include <QGraphicsEffect>

#include <functional>

namespace orvo {

// A soft glow of one colour spreading from a widget's shape, drawn behind the widget, which
// itself paints directly on top. It matches Qt's drop shadow without offset. While the shape is
// known (a shape key is set) the blurred shape is made once per size, colour, pixel ratio and
// key and then reused from the pixmap cache; otherwise, like the drop shadow, it renders the
// widget offscreen and blurs what it drew on every paint.
class GlowEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    // Paints the shape the glow spreads from into the widget's rectangle; only its coverage
    // counts, not its colour.
    using ShapePainter = std::function<void(QPainter &, const QRectF &)>;

    GlowEffect(qreal blurRadius, ShapePainter shape, QObject *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return _color; }
    // Names the shape the painter draws now; a new name makes a new glow. Empty when the
    // widget's whole drawing counts, as under a translucent fill.
    void setShapeKey(const QString &key);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QPixmap _glow(const QSize &size, qreal dpr) const;
    // The glow of what is drawn in `coverage`, which has a margin of one blur radius.
    QImage _tinted(const QImage &coverage) const;
    void _drawFromSource(QPainter *painter);

    qreal _blurRadius;
    ShapePainter _shape;
    QColor _color;
    QString _shapeKey;
};

} // namespace orvo
