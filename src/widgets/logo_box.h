#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace orvo {

struct LogoBoxLook {
    int side = 72;
    qreal fillOpacity = 0.12;
    qreal borderOpacity = 0.30;
    // Distance of the mark from the box edge as a share of the side.
    qreal inset = 0.18;
};

// The product mark in a square tinted with the accent colour; the mark itself is drawn in the
// accent so it reads on light and dark pages alike.
class LogoBox : public KitWidget {
    Q_OBJECT

public:
    explicit LogoBox(LogoBoxLook look, QWidget *parent = nullptr);

    void setSide(int side);
    QSize sizeHint() const override { return {_look.side, _look.side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LogoBoxLook _look;
    // The tinted mark at the last painted size, scale and accent.
    QImage _mark;
    QColor _markColor;
};

} // namespace orvo
