/*
 * Draws a card around a child widget and animates its hover and press looks. Pointer events only
 * set targets for two animations, whose callback _sync() turns their values into a scale and a
 * border for the frame effect and asks for a repaint. paintEvent() blends the fill and the border
 * from the same hover value, so the card and the effect agree on the border.
 */
#include "widgets/pressable_card.h"

#include "config/terminal_style.h"
#include "widgets/card_frame_effect.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/motion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kHoverMs = 150;
constexpr int kPressMs = 100;
constexpr int kReleaseMs = 150;
constexpr qreal kPressedScale = 0.97;
constexpr qreal kHoverBorderAlpha = 0.4;

QColor mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

PressableCard::PressableCard(QWidget *child, std::function<void()> onTap, QWidget *parent)
    : KitWidget(parent)
    , _onTap(std::move(onTap))
    , _hover(new Animation(this, [this] { _sync(); }))
    , _press(new Animation(this, [this] { _sync(); }))
    , _frame(new CardFrameEffect(kit::kRadius, this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    setAttribute(Qt::WA_Hover);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setGraphicsEffect(_frame);
    // A card without an action gets no keyboard access, as there would be nothing to trigger.
    if (_onTap)
        kit::enableKeyboard(
            this, QAccessible::Button, [this] { _onTap(); }, kit::kRadius);
    _sync();
}

qreal PressableCard::scale() const {
    return _frame->scale();
}

qreal PressableCard::hoverProgress() const {
    return _hover->value();
}

// Fades from the palette's line colour to a translucent accent as the hover value goes from 0 to
// 1.
QColor PressableCard::_border() const {
    const auto &style = TerminalStyle::of(this);
    QColor accent = QColor::fromRgba(style.accent().color);
    accent.setAlphaF(kHoverBorderAlpha);
    return mix(QColor::fromRgba(style.palette().line), accent, _hover->value());
}

void PressableCard::restyle() {
    _sync();
}

void PressableCard::_sync() {
    // A press value of 0.5 gives 0.985 and a full press 0.97. At 0 the result is exactly 1, which
    // the comparison below relies on to switch the effect off.
    const qreal scale = 1 - (1 - kPressedScale) * _press->value();
    // Rendering through the effect costs an offscreen pass per paint; at rest the card paints
    // its frame itself.
    _frame->setEnabled(scale != 1);
    _frame->setScale(scale);
    _frame->setBorder(_border());
    update();
}

void PressableCard::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(
        p, rect(),
        mix(QColor::fromRgba(pal.surface), QColor::fromRgba(pal.surfaceRaised), _hover->value()),
        _border(), kit::kCardFrame);
}

void PressableCard::enterEvent(QEnterEvent *event) {
    // The flag flips at once, while hoverProgress() follows over the length of the animation.
    _hovered = true;
    _hover->animateTo(1, kHoverMs);
    KitWidget::enterEvent(event);
}

void PressableCard::leaveEvent(QEvent *event) {
    _hovered = false;
    _hover->animateTo(0, kHoverMs);
    KitWidget::leaveEvent(event);
}

void PressableCard::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    _pressed = true;
    _press->animateTo(1, kPressMs, QEasingCurve::InOutCubic);
}

void PressableCard::mouseReleaseEvent(QMouseEvent *event) {
    // Only a release that ends a left press begun on this card counts.
    if (event->button() != Qt::LeftButton || !_pressed) return;
    _pressed = false;
    _press->animateTo(0, kReleaseMs, QEasingCurve::InOutCubic);
    // Letting go outside the card cancels the tap, though the card still springs back. The action
    // runs last, once the press state has been put back.
    if (rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

} // namespace orvo
