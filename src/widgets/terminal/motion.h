#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

class QVariantAnimation;

namespace orvo {

// The global reduced-motion switch. With it on every animation jumps to its end at once; tests
// turn it on so nothing waits on timers by accident.
class Motion {
public:
    static bool reduced();
    static void setReduced(bool reduced);
};

// The one animation primitive of the kit: a value running from one number to another whose
// every step calls back (usually update()).
class Animation : public QObject {
    Q_OBJECT

public:
    Animation(QObject *parent, std::function<void()> onStep);

    void start(qreal from, qreal to, int durationMs, QEasingCurve curve = QEasingCurve::OutCubic);
    // Runs on from wherever the value is now.
    void animateTo(qreal to, int durationMs, QEasingCurve curve = QEasingCurve::OutCubic);
    void jumpTo(qreal value);
    void setLooping(bool looping);

    qreal value() const { return _value; }
    bool running() const;

private:
    QVariantAnimation *_animation;
    std::function<void()> _onStep;
    qreal _value = 0;
};

} // namespace orvo
