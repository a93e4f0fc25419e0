#pragma once

#include <QColor>
#include <QGraphicsEffect>

namespace orvo {

// Draws a widget with everything in it clipped to a rounded shape, its border on top, and scaled
// about its centre: what a pressable card needs and child widgets cannot do on their own.
class CardFrameEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    CardFrameEffect(qreal radius, QObject *parent = nullptr);

    void setScale(qreal scale);
    qreal scale() const { return _scale; }
    void setBorder(const QColor &color);

protected:
    void draw(QPainter *painter) override;

private:
    qreal _radius;
    qreal _scale = 1;
    QColor _border;
};

} // namespace orvo
