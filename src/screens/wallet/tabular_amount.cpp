#include "screens/wallet/tabular_amount.h"

#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"

#include <QPainter>

#include <cmath>

namespace orvo {

TabularAmount::TabularAmount(QString text, qreal size, int weight, Qt::Alignment alignment,
                             QWidget *parent)
    : QWidget(parent)
    , _text(std::move(text))
    , _font(FontSlot::Mono, size, weight, 0)
    , _alignment(alignment) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    kit::exposeText(this, _text);
}

void TabularAmount::setColor(const QColor &color) {
    _color = color;
    update();
}

QSize TabularAmount::sizeHint() const {
    return {int(std::ceil(TabularText::width(_text, _font.metrics(), 0))),
            int(std::ceil(_font.metrics().height()))};
}

QSize TabularAmount::minimumSizeHint() const {
    return sizeHint();
}

void TabularAmount::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(_font.font());
    p.setPen(_color);
    const QFontMetricsF &metrics = _font.metrics();
    const qreal textWidth = TabularText::width(_text, metrics, 0);
    const qreal x = (_alignment & Qt::AlignRight) ? width() - textWidth : 0;
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    TabularText::draw(p, x, baseline, _text, metrics, 0);
}

} // namespace orvo
