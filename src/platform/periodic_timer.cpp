/*
 * Chooses which timer the program gets: create() asks a replaceable factory and otherwise wraps a
 * QTimer, whose timeouts are passed on as tick().
 */
#include "platform/periodic_timer.h"

#include <QTimer>

namespace orvo {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation. Until a
// factory is installed it is empty, which create() takes as real timers.
PeriodicTimer::Factory &factory() {
    static PeriodicTimer::Factory installed;
    return installed;
}

} // namespace

PeriodicTimer *PeriodicTimer::create(QObject *parent) {
    if (factory()) return factory()(parent);
    return new QtPeriodicTimer(parent);
}

void PeriodicTimer::installFactory(Factory made) {
    factory() = std::move(made);
}

QtPeriodicTimer::QtPeriodicTimer(QObject *parent)
    : PeriodicTimer(parent)
    , _timer(new QTimer(this)) {
    // Polls are seconds apart; a coarse timer lets the system batch wake-ups.
    _timer->setTimerType(Qt::CoarseTimer);
    connect(_timer, &QTimer::timeout, this, &PeriodicTimer::tick);
}

void QtPeriodicTimer::start(std::chrono::milliseconds interval) {
    _timer->start(interval);
}

void QtPeriodicTimer::stop() {
    _timer->stop();
}

bool QtPeriodicTimer::isActive() const {
    return _timer->isActive();
}

} // namespace orvo
