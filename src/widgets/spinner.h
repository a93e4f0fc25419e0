#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace orvo {

class Animation;

// A turning three-quarter ring: the one "busy" look outside buttons. It turns only while shown,
// so a hidden spinner costs nothing.
class Spinner : public KitWidget {
public:
    explicit Spinner(int diameter, qreal stroke = 2, QWidget *parent = nullptr);

    // Without a colour the accent is used.
    void setColor(std::optional<QColor> color);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int _diameter;
    qreal _stroke;
    std::optional<QColor> _color;
    Animation *_turn;
};

} // namespace orvo
