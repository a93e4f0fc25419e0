/*
 * Paints a single figure directly, without a label. The size hint, the drawing and the selection's
 * edges all go through TabularText with the same metrics, and the last two share _left(), so a
 * selection lines up with the figures.
 */
#include "screens/wallet/tabular_amount.h"

#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"
#include "widgets/terminal/text_selection.h"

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

void TabularAmount::setSelectable(const QString &copyLabel) {
    // Removing the previous selection first leaves one at most after repeated calls. The edges are
    // computed on request, so they follow later resizes.
    delete _selection;
    _selection = new TextSelection(
        this, _text, [this] { return TabularText::edges(_text, _font.metrics(), 0, _left()); },
        copyLabel);
}

// Right alignment with a width of 100 and a text of 60 starts at 40; in a width of 50 it starts at
// -10, which cuts the front and keeps the last figures visible.
qreal TabularAmount::_left() const {
    return (_alignment & Qt::AlignRight) ? width() - TabularText::width(_text, _font.metrics(), 0)
                                         : 0;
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
    const QFontMetricsF &metrics = _font.metrics();
    // Centres the line vertically: height 20, metrics height 16 and ascent 12 give 2 + 12 = 14.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    const auto draw = [&](std::optional<QColor> color) {
        p.setPen(color.value_or(_color));
        TabularText::draw(p, _left(), baseline, _text, metrics, 0);
    };
    if (_selection)
        _selection->paint(p, draw);
    else
        draw(std::nullopt);
}

} // namespace orvo
