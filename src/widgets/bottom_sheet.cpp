/*
 * Slides a content panel up over a dimmed window and takes it away again. One animation value from
 * 0 to 1 drives both parts: _place positions the panel from it, and paintEvent scales the
 * backdrop's darkness by it. open runs the value up to 1, dismiss runs it back to 0, and _place
 * notices the end of that way down, announces it and schedules the deletion. An event filter on
 * the window keeps the sheet as large as the window.
 */
#include "widgets/bottom_sheet.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/motion.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr qreal kTopRadius = 18;
constexpr int kSlideMs = 250;
constexpr qreal kBackdropAlpha = 0.5;

// The sheet's own frame: square bottom corners, rounded top ones.
class SheetPanel : public KitWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::of(this).palette();
        // The half-pixel inset centres the thin border line on pixels, so it comes out sharp at
        // the top and sides.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
        QPainterPath shape;
        shape.moveTo(box.left(), box.bottom());
        shape.lineTo(box.left(), box.top() + kTopRadius);
        // Qt counts angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
        // clockwise from the left side to the top; the second arc goes on from 90 to 0.
        shape.arcTo(QRectF(box.left(), box.top(), 2 * kTopRadius, 2 * kTopRadius), 180, -90);
        shape.lineTo(box.right() - kTopRadius, box.top());
        shape.arcTo(QRectF(box.right() - 2 * kTopRadius, box.top(), 2 * kTopRadius, 2 * kTopRadius),
                    90, -90);
        shape.lineTo(box.right(), box.bottom());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, QColor::fromRgba(pal.surface));
        p.setPen(QPen(QColor::fromRgba(pal.line), kit::kBorder));
        p.drawPath(shape);
    }
};

} // namespace

BottomSheet::BottomSheet(QWidget *window, QWidget *content)
    : QWidget(window)
    , _panel(new SheetPanel)
    , _slide(new Animation(this, [this] { _place(); })) {
    _panel->setParent(this);
    auto *layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(content);
    setFocusPolicy(Qt::StrongFocus);
    // The window must not be null. The sheet sits in none of its layouts, so it learns of a new
    // size by watching the window's resize events.
    window->installEventFilter(this);
    setGeometry(window->rect());
    hide();
}

void BottomSheet::open() {
    show();
    raise();
    setFocus();
    _slide->start(0, 1, kSlideMs);
    _place();
}

void BottomSheet::dismiss() {
    // A second tap or Escape during the slide must not restart the way down.
    if (_closing) return;
    _closing = true;
    _slide->animateTo(0, kSlideMs);
    // If the animation has nothing to run, no step will come to finish the closing, so it is
    // finished here.
    if (!_slide->running()) _place();
}

void BottomSheet::_place() {
    // The panel takes at most nine tenths of the sheet: with a hint of 700 in a height of 600 it
    // gets 540. At value 0.5 it then shows 270, with its top at 330.
    const int height = qMin(_panel->sizeHint().height(), int(this->height() * 0.9));
    const int shown = qRound(height * _slide->value());
    _panel->setGeometry(0, this->height() - shown, width(), height);
    update();
    // _gone lets this run once, although a resize may call _place again before the deletion. That
    // deletion is deferred because this code can be running inside the animation's own callback.
    if (_closing && !_gone && _slide->value() <= 0) {
        _gone = true;
        hide();
        Q_EMIT dismissed();
        deleteLater();
    }
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        _place();
    }
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, kBackdropAlpha * _slide->value()));
}

void BottomSheet::mousePressEvent(QMouseEvent *) {
    dismiss();
}

// Tab and Shift+Tab go round the sheet's own controls: while it is open, the screen behind it is
// out of reach, as it is behind a dialog.
bool BottomSheet::focusNextPrevChild(bool next) {
    QWidget *current = focusWidget();
    QWidget *const start = (current && isAncestorOf(current)) ? current : this;
    for (QWidget *candidate = start;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // The whole chain was walked without finding another stop. Returning true keeps the focus
        // where it is and tells Qt that the move was handled.
        if (candidate == start) return true;
        if (_panel->isAncestorOf(candidate) && (candidate->focusPolicy() & Qt::TabFocus) &&
            !candidate->focusProxy() && candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void BottomSheet::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

} // namespace orvo
