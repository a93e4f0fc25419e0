#include "widgets/terminal/terminal_big_num.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"

#include <QPainter>

#include <cmath>

namespace orvo {
namespace {

constexpr qreal kGap = 4;

// With a line height of exactly the font size, the baseline sits where the font's own ascent
// puts it once ascent and descent are squeezed into that height.
qreal baselineIn(qreal size, const QFontMetricsF &metrics) {
    return size * metrics.ascent() / (metrics.ascent() + metrics.descent());
}

} // namespace

TerminalBigNum::TerminalBigNum(double amount, const QString &symbol, int decimalPlaces, qreal size,
                               std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , _symbol(symbol)
    , _size(size)
    , _color(color)
    , _parts(BigNumParts::of(amount, decimalPlaces))
    , _symbolFont(FontSlot::Mono, 0.4 * size, 600, 0)
    , _integerFont(FontSlot::Display, size, 500, 0)
    , _fractionFont(FontSlot::Display, 0.6 * size, 500, 0) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _exposeAmount();
    TerminalStyle::repaintOnChange(this);
}

void TerminalBigNum::setAmount(double amount, int decimalPlaces) {
    _parts = BigNumParts::of(amount, decimalPlaces);
    _exposeAmount();
    updateGeometry();
    update();
}

// Read as the amount it shows, symbol and all.
void TerminalBigNum::_exposeAmount() {
    QString text = _symbol + _parts.integer;
    if (!_parts.fraction.isEmpty()) text += QLatin1Char('.') + _parts.fraction;
    kit::exposeText(this, text);
}

void TerminalBigNum::setScaleDownToFit(bool scaleDown) {
    _scaleDown = scaleDown;
    setSizePolicy(scaleDown ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

qreal TerminalBigNum::_naturalWidth() const {
    qreal width = _symbolFont.width(_symbol) + kGap +
                  TabularText::width(_parts.integer, _integerFont.metrics(), -0.03 * _size);
    if (!_parts.fraction.isEmpty())
        width += TabularText::width(QLatin1Char('.') + _parts.fraction, _fractionFont.metrics(),
                                    -0.02 * _size);
    return width;
}

QSize TerminalBigNum::sizeHint() const {
    return {int(std::ceil(_naturalWidth())), int(std::ceil(_size))};
}

QSize TerminalBigNum::minimumSizeHint() const {
    return _scaleDown ? QSize(0, sizeHint().height()) : sizeHint();
}

void TerminalBigNum::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal natural = _naturalWidth();
    if (_scaleDown && natural > width() && natural > 0) {
        const qreal factor = width() / natural;
        p.scale(factor, factor);
    }

    const qreal symbolSize = 0.4 * _size;
    p.setFont(_symbolFont.font());
    p.setPen(QColor::fromRgba(style.palette().textMuted));
    p.drawText(QPointF(0, 0.12 * _size + baselineIn(symbolSize, _symbolFont.metrics())), _symbol);
    qreal x = _symbolFont.width(_symbol) + kGap;

    p.setFont(_integerFont.font());
    p.setPen(_color.value_or(QColor::fromRgba(style.palette().text)));
    TabularText::draw(p, x, baselineIn(_size, _integerFont.metrics()), _parts.integer,
                      _integerFont.metrics(), -0.03 * _size);
    x += TabularText::width(_parts.integer, _integerFont.metrics(), -0.03 * _size);

    if (_parts.fraction.isEmpty()) return;
    p.setFont(_fractionFont.font());
    p.setPen(QColor::fromRgba(style.palette().textDim));
    TabularText::draw(p, x, baselineIn(0.6 * _size, _fractionFont.metrics()),
                      QLatin1Char('.') + _parts.fraction, _fractionFont.metrics(), -0.02 * _size);
}

} // namespace orvo
