/*
 * Draws one line of text against the right edge with tabular figures, measuring it with the same
 * font metrics in the size hint and in the painting so that both agree.
 */
#include "screens/place_order/figure_text.h"

#include "config/terminal_style.h"
#include "widgets/terminal/tabular_text.h"

#include <QPainter>

#include <cmath>

namespace orvo {

FigureText::FigureText(bool emphasised, QWidget *parent)
    : KitWidget(parent)
    , _emphasised(emphasised)
    , _font(emphasised ? TextRole::FigureXXLarge : TextRole::CodeMedium) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FigureText::setText(const QString &text) {
    _text = text;
    updateGeometry();
    update();
}

QSize FigureText::sizeHint() const {
    // Rounded up, since cutting a width of 40.2 down to 40 would make the widget narrower than its
    // text.
    return {int(std::ceil(TabularText::width(_text, _font.metrics(), 0))),
            int(std::ceil(_font.metrics().height()))};
}

void FigureText::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(_font.font());
    p.setPen(QColor::fromRgba(_emphasised ? pal.text : pal.textDim));
    const QFontMetricsF &metrics = _font.metrics();
    const qreal x = width() - TabularText::width(_text, metrics, 0);
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    TabularText::draw(p, x, baseline, _text, metrics, 0);
}

} // namespace orvo
