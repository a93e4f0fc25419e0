#pragma once

#include <QWidget>

class QTimer;

namespace orvo {

class Animation;

// Lets a list entry fade in and rise 20 px, starting index × 50 ms after it was created. The
// entrance plays once: a later change of index does not replay it.
class AnimatedListItem : public QWidget {
    Q_OBJECT

public:
    AnimatedListItem(int index, QWidget *child, QWidget *parent = nullptr);

    // 0 while waiting, 1 once the entrance has finished.
    qreal progress() const;
    bool hasStarted() const { return _started; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _start();
    void _step();

    QWidget *_child;
    Animation *_entrance;
    QTimer *_delay = nullptr;
    bool _started = false;
};

} // namespace orvo
