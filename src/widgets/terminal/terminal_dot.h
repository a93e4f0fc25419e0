#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace orvo {

// A filled circle with a soft glow of its own colour.
class TerminalDot : public QWidget {
    Q_OBJECT

public:
    TerminalDot(const QColor &color, int diameter, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QSize sizeHint() const override { return {_diameter, _diameter}; }

    // For widgets that paint a dot themselves: the glow falls off over a few pixels around the
    // circle, inside whatever room the caller's widget leaves.
    static void paintDot(QPainter &painter, const QPointF &center, qreal diameter,
                         const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    int _diameter;
};

} // namespace orvo
