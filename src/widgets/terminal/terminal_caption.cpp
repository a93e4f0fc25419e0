/*
 * Draws one line of text in capitals, cut with an ellipsis when the widget is too narrow. The
 * stored text keeps its case; sizeHint and paintEvent both uppercase it, so the measured and drawn
 * strings agree. setText affects size and picture, setColor the picture alone.
 */
#include "widgets/terminal/terminal_caption.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"

#include <QPainter>

#include <cmath>

namespace orvo {

TerminalCaption::TerminalCaption(const QString &text, qreal size, int weight, qreal spacing,
                                 std::optional<QColor> color, QWidget *parent)
    : KitWidget(parent)
    , _text(text)
    , _font(FontSlot::Mono, size, weight, spacing)
    , _color(color) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    kit::exposeText(this, _text);
}

void TerminalCaption::setText(const QString &text) {
    _text = text;
    kit::exposeText(this, _text);
    updateGeometry();
    update();
}

void TerminalCaption::setColor(std::optional<QColor> color) {
    _color = color;
    update();
}

QSize TerminalCaption::sizeHint() const {
    // Rounded up, since a truncated width would make paintEvent elide text that should fit. A font
    // size of 11 gives 13.2, so a height of 14.
    return {int(std::ceil(_font.width(_text.toUpper()))), int(std::ceil(_font.size() * 1.2))};
}

QSize TerminalCaption::minimumSizeHint() const {
    // Zero width lets a layout squeeze the caption; paintEvent then elides.
    return {0, sizeHint().height()};
}

void TerminalCaption::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(_font.font());
    p.setPen(_color.value_or(QColor::fromRgba(TerminalStyle::of(this).palette().textMuted)));
    const QString shown = _font.metrics().elidedText(_text.toUpper(), Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace orvo
