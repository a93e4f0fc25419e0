/*
 * Keeps a child stretched over its parent and on top of its siblings by watching the parent's
 * events, and hands each paint to a stored function. The parent must not be null, since the
 * constructor reads its rectangle.
 */
#include "widgets/terminal/overlay_painter.h"

#include <QEvent>
#include <QPainter>

namespace orvo {

OverlayPainter::OverlayPainter(QWidget *parent, PaintFunction paint)
    : KitWidget(parent)
    , _paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing is erased first, so the content below shows wherever the function paints nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    raise();
}

bool OverlayPainter::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child added later is stacked above the overlay, so it has to climb again.
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest) raise();
    }
    return KitWidget::eventFilter(watched, event);
}

void OverlayPainter::paintEvent(QPaintEvent *) {
    QPainter p(this);
    _paint(p, rect());
}

} // namespace orvo
