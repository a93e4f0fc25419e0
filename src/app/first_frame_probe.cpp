/*
 * Filters the application's events for paints of the main window and queues one check after each
 * paint pass. The check prints the first frame's time once, and quits the program when the page
 * shows no placeholder.
 */
#include "app/first_frame_probe.h"

#include "app/orvo_app.h"
#include "platform/process_stats.h"
#include "widgets/skeleton.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace orvo {
namespace {

OrvoApp *mainWindowOf(QObject *watched) {
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget ? qobject_cast<OrvoApp *>(widget->window()) : nullptr;
}

// A page without any Skeleton counts as content, because none_of is true for an empty list.
bool showsContent(const OrvoApp *window) {
    const QWidget *page = window->currentPage();
    if (!page || !page->isVisible()) return false;
    const auto placeholders = page->findChildren<Skeleton *>();
    return std::none_of(placeholders.begin(), placeholders.end(),
                        [](const Skeleton *skeleton) { return skeleton->isVisible(); });
}

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent)
    : QObject(parent) {
    qApp->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event) {
    // _checkQueued folds the many widget paints of one pass into a single check. Returning false
    // lets the events through.
    if (event->type() != QEvent::Paint || _done || _checkQueued) return false;
    if (OrvoApp *window = mainWindowOf(watched)) {
        _window = window;
        _checkQueued = true;
        // The frame reaches the screen once this paint pass returns and the backing store has
        // been flushed; a queued call runs after that.
        QTimer::singleShot(0, this, [this] { _afterFrame(); });
    }
    return false;
}

void FirstFrameProbe::_afterFrame() {
    _checkQueued = false;
    // The time is read before any printing or searching, which would add to it.
    const double ms = msSinceProcessStart();
    if (!_firstReported) {
        _firstReported = true;
        std::printf("first_frame_ms: %.1f\n", ms);
    }
    // If placeholders remain, a later paint queues the next check.
    if (_window && showsContent(_window)) {
        _done = true;
        std::printf("content_frame_ms: %.1f\nvm_hwm_kb: %lld\n", ms,
                    static_cast<long long>(residentKb("VmHWM")));
        QCoreApplication::quit();
    }
    std::fflush(stdout);
}

} // namespace orvo
