/*
 * Fades a wrapped widget in while it slides up into place, with a delay that grows with its index.
 * The constructor makes it transparent and shifts it down, a single-shot timer calls _start, and
 * the animation then drives _step, which applies opacity and position together. No layout manages
 * the child, so size hints and resizes are passed on by hand.
 */
#include "widgets/animated_list_item.h"

#include "widgets/terminal/motion.h"

#include <QGraphicsOpacityEffect>
#include <QTimer>

namespace orvo {
namespace {

constexpr int kStepMs = 50;
constexpr int kDurationMs = 300;
constexpr int kRise = 20;

} // namespace

AnimatedListItem::AnimatedListItem(int index, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , _child(child)
    , _entrance(new Animation(this, [this] { _step(); })) {
    child->setParent(this);
    setSizePolicy(child->sizePolicy());
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    _child->move(0, kRise);
    if (Motion::reduced()) {
        _start();
        return;
    }
    // A child of the item: removing the item before the delay ends means nothing starts.
    _delay = new QTimer(this);
    _delay->setSingleShot(true);
    connect(_delay, &QTimer::timeout, this, &AnimatedListItem::_start);
    // Index 3 waits 150 ms; a negative index counts as 0.
    _delay->start(qMax(0, index) * kStepMs);
}

qreal AnimatedListItem::progress() const {
    return _started ? _entrance->value() : 0;
}

void AnimatedListItem::_start() {
    _started = true;
    _entrance->start(0, 1, kDurationMs, QEasingCurve::OutCubic);
}

void AnimatedListItem::_step() {
    const qreal t = _entrance->value();
    // The shift shrinks as t grows: at t = 0.25 the child sits 15 pixels low, at 1 it is in place.
    _child->move(0, qRound((1 - t) * kRise));
    if (t >= 1) {
        // Done: drop the effect so the entry paints directly from now on.
        setGraphicsEffect(nullptr);
        return;
    }
    // The cast gives null once the effect has been dropped, so a further step does no harm.
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect())) fade->setOpacity(t);
}

QSize AnimatedListItem::sizeHint() const {
    return _child->sizeHint();
}

QSize AnimatedListItem::minimumSizeHint() const {
    return _child->minimumSizeHint();
}

void AnimatedListItem::resizeEvent(QResizeEvent *) {
    _child->resize(size());
}

} // namespace orvo
