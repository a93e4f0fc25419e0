#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QWidget>

#include <functional>

namespace orvo {

class Animation;
class CardFrameEffect;

// A card that lights up under the pointer and shrinks a little while pressed. The press
// feedback runs with or without a tap action; only a completed tap calls it. While it is scaled
// the whole card, children included, is clipped to its rounded shape; at rest children are
// expected to leave its corners clear.
class PressableCard : public KitWidget {
    Q_OBJECT

public:
    PressableCard(QWidget *child, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    qreal scale() const;
    bool isHovered() const { return _hovered; }
    // 0 = normal look, 1 = hovered look.
    qreal hoverProgress() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void restyle() override;

private:
    void _sync();
    QColor _border() const;

    std::function<void()> _onTap;
    bool _hovered = false;
    bool _pressed = false;
    Animation *_hover;
    Animation *_press;
    CardFrameEffect *_frame;
};

} // namespace orvo
