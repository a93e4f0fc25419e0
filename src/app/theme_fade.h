#pragma once

#include <QPixmap>
#include <QPointer>

class QWidget;

namespace orvo {

// Cross-fades a change of appearance: the frame as it looked before the change is laid over the
// new one and fades out. Without motion the new look simply appears.
class ThemeFade {
public:
    static constexpr int kDurationMs = 200;

    explicit ThemeFade(QWidget *window);

    // Call before the new look is applied.
    void capture();
    // Call after it was applied.
    void play();
    bool running() const { return !_overlay.isNull(); }

private:
    QWidget *_window;
    QPixmap _frame;
    QPointer<QWidget> _overlay;
};

} // namespace orvo
