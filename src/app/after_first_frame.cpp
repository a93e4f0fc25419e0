#include "app/after_first_frame.h"

#include <QApplication>
#include <QEvent>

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
        // been flushed. Posted at low priority, the work also comes after whatever else that
        // paint pass queued, so none of it waits for work that the frame does not need.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        return false;
    }

    void customEvent(QEvent *event) override {
        if (event->type() != QEvent::User) return;
        const std::function<void()> work = std::move(_work);
        deleteLater();
        work();
    }

private:
    std::function<void()> _work;
};

} // namespace

void afterFirstFrame(std::function<void()> work) {
    new FirstFrameWatch(std::move(work));
}

} // namespace orvo
