/*
 * Runs one number over time and calls back on each step, or jumps straight to the end when motion
 * is reduced. animateTo() leads into start(), and start() falls back to jumpTo(), which also calls
 * back, so an owner that repaints from the callback sees the end value either way.
 */
#include "widgets/terminal/motion.h"

#include <QVariantAnimation>

namespace orvo {
namespace {

bool &reducedFlag() {
    static bool reduced = false;
    return reduced;
}

} // namespace

bool Motion::reduced() {
    return reducedFlag();
}

void Motion::setReduced(bool reduced) {
    reducedFlag() = reduced;
}

Animation::Animation(QObject *parent, std::function<void()> onStep)
    : QObject(parent)
    , _animation(new QVariantAnimation(this))
    , _onStep(std::move(onStep)) {
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _value = value.toReal();
        _onStep();
    });
}

void Animation::start(qreal from, qreal to, int durationMs, QEasingCurve curve) {
    _animation->stop();
    // The switch is read here, at the start of a run; turning it on does not cut short a run
    // already under way.
    if (Motion::reduced() || durationMs <= 0) {
        jumpTo(to);
        return;
    }
    // Lets value() return the starting number even before the first tick.
    _value = from;
    _animation->setStartValue(from);
    _animation->setEndValue(to);
    _animation->setDuration(durationMs);
    _animation->setEasingCurve(curve);
    _animation->start();
}

void Animation::animateTo(qreal to, int durationMs, QEasingCurve curve) {
    // The value alone is not enough to skip: a run from 1 to 0.5 may still stand at 1 when
    // animateTo(1) arrives, and it has to be turned back.
    if (_value == to && !running()) return;
    start(_value, to, durationMs, curve);
}

void Animation::jumpTo(qreal value) {
    // Stopped first, so no later tick overwrites the value set here.
    _animation->stop();
    _value = value;
    _onStep();
}

void Animation::setLooping(bool looping) {
    // Qt repeats without end at -1; jumpTo() or a new start() still stops the run.
    _animation->setLoopCount(looping ? -1 : 1);
}

bool Animation::running() const {
    return _animation->state() == QAbstractAnimation::Running;
}

} // namespace orvo
