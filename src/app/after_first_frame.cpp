#include "app/after_first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace orvo {
namespace {

class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(std::function<void()> work)
        : QObject(qApp)
        , _work(std::move(work)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        qApp->removeEventFilter(this);
        // The frame reaches the screen once this paint pass returns and the backing store has
        // been flushed; a queued call runs after that.
        QTimer::singleShot(0, qApp, std::move(_work));
        deleteLater();
        return false;
    }

private:
    std::function<void()> _work;
};

} // namespace

void afterFirstFrame(std::function<void()> work) {
    new FirstFrameWatch(std::move(work));
}

} // namespace orvo
