/*
 * Draws a filled circle of fixed size, its label serving as accessible name and tooltip. The
 * accent is looked up at each paint, so a repaint picks up a new one.
 */
#include "screens/orders/unseen_dot.h"

#include "config/terminal_style.h"
#include "screens/orders/orders_style.h"

#include <QPainter>

namespace orvo {

UnseenDot::UnseenDot(const QString &label, QWidget *parent)
    : QWidget(parent) {
    setFixedSize(kUnseenDot.size, kUnseenDot.size);
    setAccessibleName(label);
    setToolTip(label);
}

void UnseenDot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TerminalPalette::c(TerminalStyle::instance().accent().color));
    p.drawEllipse(rect());
}

} // namespace orvo
