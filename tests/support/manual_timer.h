#pragma once

#include "platform/periodic_timer.h"

#include <QList>
#include <QPointer>

#include <chrono>

namespace orvo::test {

// A periodic timer whose ticks the test delivers with fire().
class ManualTimer : public PeriodicTimer {
    Q_OBJECT

public:
    explicit ManualTimer(QObject *parent)
        : PeriodicTimer(parent) {}

    void start(std::chrono::milliseconds interval) override {
        _active = true;
        lastInterval = interval;
        ++starts;
    }
    void stop() override { _active = false; }
    bool isActive() const override { return _active; }

    // One tick, delivered only while the timer runs, as a real timer would.
    void fire() {
        if (_active) Q_EMIT tick();
    }

    std::chrono::milliseconds lastInterval{0};
    int starts = 0;

private:
    bool _active = false;
};

// Installs manual timers for every PeriodicTimer created while it lives and remembers them.
class ManualTimers {
public:
    ManualTimers() {
        PeriodicTimer::installFactory([this](QObject *parent) -> PeriodicTimer * {
            auto *timer = new ManualTimer(parent);
            _made << timer;
            return timer;
        });
    }
    ~ManualTimers() { PeriodicTimer::installFactory({}); }
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    // The most recent timer still alive, or null.
    ManualTimer *last() const {
        for (auto it = _made.crbegin(); it != _made.crend(); ++it)
            if (*it) return *it;
        return nullptr;
    }

private:
    QList<QPointer<ManualTimer>> _made;
};

} // namespace orvo::test
