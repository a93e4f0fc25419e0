/*
 * Turns a pull at the top of a scroll area, or a refresh key, into one refresh request. While the
 * area is shown, an application-wide event filter follows drags and wheel pushes over its content
 * without swallowing them. Keys and completed pulls meet in triggerRefresh(), which sets
 * _refreshing and emits the signal; that flag then blocks further requests until the owner clears
 * it. _placeSpinner() turns the length of the pull into the spinner's place.
 */
#include "widgets/pull_refresh_area.h"

#include "widgets/spinner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

namespace orvo {
namespace {
constexpr int kPullThreshold = 72;
constexpr int kWheelThreshold = 3 * 120;
constexpr int kSpinnerSize = 24;
constexpr int kSpinnerRest = 12;
} // namespace

PullRefreshArea::PullRefreshArea(QWidget *parent, qreal spinnerStroke)
    : QScrollArea(parent)
    , _spinner(new Spinner(kSpinnerSize, spinnerStroke, this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _spinner->hide();
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto *shortcut = new QShortcut(keys, this);
        // The keys work wherever the focus is in the window, not just inside the area.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &PullRefreshArea::triggerRefresh);
    }
}

void PullRefreshArea::setPullEnabled(bool enabled) {
    _enabled = enabled;
    // A drag under way is dropped, so its release cannot start a refresh after pulling is enabled
    // again.
    if (!enabled) _dragging = false;
}

// Changes only the state and the spinner; asking for a refresh is left to triggerRefresh().
void PullRefreshArea::setRefreshing(bool refreshing) {
    _refreshing = refreshing;
    _placeSpinner(refreshing ? kPullThreshold : 0);
}

void PullRefreshArea::triggerRefresh() {
    if (_refreshing) return;
    // Set before the signal goes out, so an owner that finishes at once and calls
    // setRefreshing(false) in its slot has the last word.
    setRefreshing(true);
    Q_EMIT refreshRequested();
}

bool PullRefreshArea::_atTop() const {
    // Also true for content shorter than the area, where the bar has no range, so a short list can
    // be pulled too.
    return verticalScrollBar()->value() == verticalScrollBar()->minimum();
}

// Content widgets (cards, buttons) take the mouse before the viewport sees it, so the drag is
// watched for the whole application while the area is shown and filtered to its own content.
bool PullRefreshArea::eventFilter(QObject *watched, QEvent *event) {
    if (!_enabled || _refreshing) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::Wheel)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || !(target == viewport() || viewport()->isAncestorOf(target))) return false;

    if (type == QEvent::Wheel) {
        const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Scrolling down, or being away from the top, starts the count anew: only upward pushes
        // made at the top add up.
        if (dy <= 0 || !_atTop()) {
            _wheelPush = 0;
            return false;
        }
        _wheelPush += dy;
        if (_wheelPush >= kWheelThreshold) {
            _wheelPush = 0;
            triggerRefresh();
        }
        return false;
    }

    auto *mouse = static_cast<QMouseEvent *>(event);
    // Global coordinates, because the events come from different child widgets, each with its own
    // origin.
    const int y = qRound(mouse->globalPosition().y());
    if (type == QEvent::MouseButtonPress) {
        // A drag begun further down the list never turns into a pull, even if it reaches the top.
        _dragging = mouse->button() == Qt::LeftButton && _atTop();
        _dragStartY = y;
    } else if (type == QEvent::MouseMove && _dragging) {
        // Moving above the starting point counts as no pull and hides the spinner.
        _placeSpinner(qMax(0, y - _dragStartY));
    } else if (type == QEvent::MouseButtonRelease && _dragging) {
        _dragging = false;
        if (y - _dragStartY >= kPullThreshold)
            triggerRefresh();
        else
            _placeSpinner(0);
    }
    return false;
}

void PullRefreshArea::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    // The spinner is centred by hand, so a new width means placing it again.
    _placeSpinner(_refreshing ? kPullThreshold : 0);
}

void PullRefreshArea::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    qApp->installEventFilter(this);
}

void PullRefreshArea::hideEvent(QHideEvent *event) {
    QScrollArea::hideEvent(event);
    qApp->removeEventFilter(this);
    _dragging = false;
}

void PullRefreshArea::_placeSpinner(int pull) {
    if (pull <= 0) {
        _spinner->hide();
        return;
    }
    const int travel = qMin(pull, kPullThreshold);
    // A pull of 36 puts the top at 12 - 24 + 12 = 0, and one of 72 at 12, its resting place.
    // Longer pulls are capped there, and short ones leave it partly above the edge.
    const int y = kSpinnerRest - kSpinnerSize + travel * (kSpinnerSize) / kPullThreshold;
    _spinner->move((width() - kSpinnerSize) / 2, y);
    _spinner->raise();
    _spinner->show();
}

} // namespace orvo
