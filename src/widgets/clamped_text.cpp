#include "widgets/clamped_text.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace orvo {
namespace {

constexpr qreal kLineHeight = 1.3;

} // namespace

ClampedText::ClampedText(const QString &text, const KitFont &font, int maxLines, Role color,
                         Qt::Alignment alignment, QWidget *parent)
    : KitWidget(parent)
    , _text(text)
    , _font(font)
    , _maxLines(qMax(1, maxLines))
    , _color(color)
    , _alignment(alignment) {
    kit::exposeText(this, _text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setText(const QString &text) {
    if (text == _text) return;
    _text = text;
    _shownWidth = -1;
    kit::exposeText(this, _text);
    updateGeometry();
    update();
}

void ClampedText::setTabular(bool tabular) {
    _tabular = tabular;
    updateGeometry();
    update();
}

const QStringList &ClampedText::_lines(qreal width) const {
    if (width != _shownWidth || _font.font() != _shownFont) {
        _shownLines = _breakLines(width);
        _shownWidth = width;
        _shownFont = _font.font();
    }
    return _shownLines;
}

QStringList ClampedText::_breakLines(qreal width) const {
    const QFontMetricsF &metrics = _font.metrics();
    if (_maxLines == 1 || width <= 0)
        return {metrics.elidedText(_text, Qt::ElideRight, qMax<qreal>(0, width))};
    QStringList lines;
    QTextLayout layout(_text, _font.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == _maxLines - 1) {
            // The last allowed line takes the rest of the text and is cut to fit.
            const QString rest = _text.mid(line.textStart()).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int ClampedText::heightForWidth(int width) const {
    const qreal line = std::ceil(_font.size() * kLineHeight);
    return int(line * qMax<qsizetype>(1, _lines(width).size()));
}

QSize ClampedText::sizeHint() const {
    const qreal width = _tabular ? TabularText::width(_text, _font.metrics(), 0)
                                 : _font.metrics().horizontalAdvance(_text);
    return {int(std::ceil(width)), int(std::ceil(_font.size() * kLineHeight))};
}

QSize ClampedText::minimumSizeHint() const {
    return {0, int(std::ceil(_font.size() * kLineHeight))};
}

void ClampedText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(_font.font());
    p.setPen(TerminalPalette::c(TerminalStyle::of(this).palette().*_color));
    const QFontMetricsF &metrics = _font.metrics();
    const qreal line = std::ceil(_font.size() * kLineHeight);
    if (_tabular) {
        const qreal width = TabularText::width(_text, metrics, 0);
        const qreal x = (_alignment & Qt::AlignRight) ? qMax<qreal>(0, this->width() - width) : 0;
        const qreal baseline = (line - metrics.height()) / 2 + metrics.ascent();
        TabularText::draw(p, x, baseline, _text, metrics, 0);
        return;
    }
    const QStringList &lines = _lines(width());
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(0, i * line, width(), line), int(_alignment) | Qt::AlignVCenter,
                   lines.at(i));
}

} // namespace orvo
