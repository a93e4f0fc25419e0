/*
 * Paints an amount as three runs side by side, each in its own font, and measures the same runs
 * for the size hint, the scale and the selection edges. The gap and the letter spacings recur in
 * _naturalWidth(), _edges() and _paintText(), so a change to one has to be made in all three.
 * setAmount() splits the number again and passes the new text on before it asks for layout and
 * repaint. Colours are looked up while painting.
 */
#include "widgets/terminal/terminal_big_num.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"
#include "widgets/terminal/text_selection.h"

#include <QPainter>

#include <cmath>

namespace orvo {
namespace {

// A fixed distance that does not grow with the font size, and it is added even when the symbol is
// empty.
constexpr qreal kGap = 4;

// With a line height of exactly the font size, the baseline sits where the font's own ascent
// puts it once ascent and descent are squeezed into that height.
qreal baselineIn(qreal size, const QFontMetricsF &metrics) {
    // With ascent 90 and descent 30, a size of 40 puts the baseline at 40 * 90 / 120 = 30.
    return size * metrics.ascent() / (metrics.ascent() + metrics.descent());
}

} // namespace

TerminalBigNum::TerminalBigNum(double amount, const QString &symbol, int decimalPlaces, qreal size,
                               std::optional<QColor> color, QWidget *parent)
    : KitWidget(parent)
    , _symbol(symbol)
    , _size(size)
    , _color(color)
    , _parts(BigNumParts::of(amount, decimalPlaces))
    , _symbolFont(FontSlot::Mono, 0.4 * size, 600, 0)
    , _integerFont(FontSlot::Display, size, 500, 0)
    , _fractionFont(FontSlot::Display, 0.6 * size, 500, 0) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read as the amount it shows, symbol and all.
    kit::exposeText(this, _text());
}

void TerminalBigNum::setAmount(double amount, int decimalPlaces) {
    _parts = BigNumParts::of(amount, decimalPlaces);
    kit::exposeText(this, _text());
    // The selection was given the old text when it was made, so it must be handed the new one.
    if (_selection) _selection->setText(_text());
    updateGeometry();
    update();
}

// Has to list the same characters in the same order as _edges(), which returns one boundary more
// than there are characters. The decimal point is a full stop whatever the locale.
QString TerminalBigNum::_text() const {
    QString text = _symbol + _parts.integer;
    if (!_parts.fraction.isEmpty()) text += QLatin1Char('.') + _parts.fraction;
    return text;
}

void TerminalBigNum::setSelectable(const QString &copyLabel) {
    // A second call replaces the selection, so a pointer taken from selection() earlier is no
    // longer valid. On the first call this deletes null, which does nothing.
    delete _selection;
    _selection = new TextSelection(
        this, _text(), [this] { return _edges(); }, copyLabel);
}

void TerminalBigNum::setScaleDownToFit(bool scaleDown) {
    _scaleDown = scaleDown;
    // Preferred lets a layout make the widget narrower than its hint; Fixed would hold it at the
    // natural width.
    setSizePolicy(scaleDown ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

// The width at scale 1. The fraction follows the integer with no gap of its own, and both spacings
// are negative, which tightens the figures.
qreal TerminalBigNum::_naturalWidth() const {
    qreal width = _symbolFont.width(_symbol) + kGap +
                  TabularText::width(_parts.integer, _integerFont.metrics(), -0.03 * _size);
    if (!_parts.fraction.isEmpty())
        width += TabularText::width(QLatin1Char('.') + _parts.fraction, _fractionFont.metrics(),
                                    -0.02 * _size);
    return width;
}

qreal TerminalBigNum::_scale() const {
    const qreal natural = _naturalWidth();
    // A natural width of 200 in a widget 150 wide gives 0.75; in one 300 wide it stays 1.
    return _scaleDown && natural > width() && natural > 0 ? width() / natural : 1;
}

// In the order of _text(): the symbol's characters (the gap after it counts with the symbol),
// the integer figures, then the point and the fraction.
QList<qreal> TerminalBigNum::_edges() const {
    QList<qreal> edges;
    for (int i = 0; i < _symbol.size(); ++i)
        edges << _symbolFont.width(_symbol.left(i));
    const qreal integerStart = _symbolFont.width(_symbol) + kGap;
    edges << TabularText::edges(_parts.integer, _integerFont.metrics(), -0.03 * _size,
                                integerStart);
    if (!_parts.fraction.isEmpty())
        edges << TabularText::edges(QLatin1Char('.') + _parts.fraction, _fractionFont.metrics(),
                                    -0.02 * _size, edges.takeLast());
    const qreal scale = _scale();
    // The painter is scaled by the same factor, so the edges stay in the widget's own coordinates.
    for (qreal &edge : edges)
        edge *= scale;
    return edges;
}

QSize TerminalBigNum::sizeHint() const {
    // Rounded up, so a widget given its hint is not narrower than its text and keeps scale 1.
    return {int(std::ceil(_naturalWidth())), int(std::ceil(_size))};
}

QSize TerminalBigNum::minimumSizeHint() const {
    // A zero minimum lets the layout squeeze the widget as far as it needs; _scale() then fits the
    // text in.
    return _scaleDown ? QSize(0, sizeHint().height()) : sizeHint();
}

void TerminalBigNum::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal scale = _scale();
    // Scales about the top-left corner, so a shrunken amount stays at the top of the widget.
    if (scale != 1) p.scale(scale, scale);
    const auto draw = [this, &p](std::optional<QColor> color) { _paintText(p, color); };
    if (_selection)
        _selection->paint(p, draw);
    else
        draw(std::nullopt);
}

// `color`, when given, replaces the three colours of the parts (for the selected stretch).
void TerminalBigNum::_paintText(QPainter &p, std::optional<QColor> color) const {
    const auto &style = TerminalStyle::of(this);
    const qreal symbolSize = 0.4 * _size;
    p.setFont(_symbolFont.font());
    p.setPen(color.value_or(QColor::fromRgba(style.palette().textMuted)));
    // The symbol hangs a little below the top: at size 46 its line starts at 5.52 and is 18.4
    // high.
    p.drawText(QPointF(0, 0.12 * _size + baselineIn(symbolSize, _symbolFont.metrics())), _symbol);
    qreal x = _symbolFont.width(_symbol) + kGap;

    p.setFont(_integerFont.font());
    // The selection's colour comes first, then the one given to the constructor, then the theme's.
    p.setPen(color.value_or(_color.value_or(QColor::fromRgba(style.palette().text))));
    TabularText::draw(p, x, baselineIn(_size, _integerFont.metrics()), _parts.integer,
                      _integerFont.metrics(), -0.03 * _size);
    x += TabularText::width(_parts.integer, _integerFont.metrics(), -0.03 * _size);

    if (_parts.fraction.isEmpty()) return;
    p.setFont(_fractionFont.font());
    p.setPen(color.value_or(QColor::fromRgba(style.palette().textDim)));
    // The fraction's line starts at the top of the widget instead of sharing the integer's
    // baseline: at size 46 it is 27.6 high, measured from 0.
    TabularText::draw(p, x, baselineIn(0.6 * _size, _fractionFont.metrics()),
                      QLatin1Char('.') + _parts.fraction, _fractionFont.metrics(), -0.02 * _size);
}

} // namespace orvo
