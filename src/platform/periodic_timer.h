#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

namespace orvo {

// A repeating timer behind a seam, so tests can deliver its ticks by hand instead of waiting.
class PeriodicTimer : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<PeriodicTimer *(QObject *parent)>;

    // A new timer owned by `parent`, from the installed factory (real timers by default).
    static PeriodicTimer *create(QObject *parent);
    // An empty factory restores real timers.
    static void installFactory(Factory factory);

    // Restarts the rhythm: the first tick comes one interval after this call.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void tick();

protected:
    using QObject::QObject;
};

class QtPeriodicTimer : public PeriodicTimer {
    Q_OBJECT

public:
    explicit QtPeriodicTimer(QObject *parent);

    void start(std::chrono::milliseconds interval) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer *_timer;
};

} // namespace orvo
