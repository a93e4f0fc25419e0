/*
 * Paints a coloured dot with an uppercased label beside it, and sizes the widget to fit both.
 * Because the size policy is fixed, a new label needs a new layout as well as a repaint, so
 * setStatus asks for both.
 */
#include "widgets/terminal/terminal_status.h"

#include "config/status_style.h"
#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/terminal_dot.h"

#include <QPainter>

#include <cmath>

namespace orvo {

TerminalStatus::TerminalStatus(const QString &code, const QString &label, QWidget *parent)
    : KitWidget(parent)
    , _code(code)
    , _label(label)
    , _font(FontSlot::Mono, kit::kStatus.fontSize, kit::kStatus.weight, kit::kStatus.spacing) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kit::exposeText(this, _label);
}

void TerminalStatus::setStatus(const QString &code, const QString &label) {
    _code = code;
    _label = label;
    updateGeometry();
    update();
}

QSize TerminalStatus::sizeHint() const {
    const auto &st = kit::kStatus;
    const int textWidth = int(std::ceil(_font.width(_label.toUpper())));
    const int lineHeight = int(std::ceil(st.fontSize * st.lineHeight));
    // An empty label drops the gap too. With a dot of 6, a gap of 8 and text 40 wide the hint is
    // 54, without text it is 6.
    return {st.dot + (textWidth > 0 ? st.gap + textWidth : 0), qMax(st.dot, lineHeight)};
}

void TerminalStatus::paintEvent(QPaintEvent *) {
    const auto &st = kit::kStatus;
    QPainter p(this);
    TerminalDot::paintDot(p, QPointF(st.dot / 2.0, height() / 2.0), st.dot, statusColor(_code));
    p.setFont(_font.font());
    p.setPen(QColor::fromRgba(TerminalStyle::of(this).palette().textDim));
    p.drawText(QRectF(st.dot + st.gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
               _label.toUpper());
}

} // namespace orvo
