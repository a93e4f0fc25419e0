/*
 * Breaks a text into lines for a given width, asks for the matching height and paints the result.
 * Size requests and the painting of clamped text share _lines, which keeps its last answer
 * together with the width and font it was made for. Unclamped text is painted from a fresh
 * QTextLayout with the same wrap option and width, so its rows agree with the height asked for.
 */
#include "widgets/clamped_text.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/tabular_text.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace orvo {
namespace {

// At word boundaries, and anywhere inside a word wider than the room.
QTextOption wrapAnywhere() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

// A negative maxLines becomes 0, which is kNoClamp, so it means unclamped text.
ClampedText::ClampedText(const QString &text, const KitFont &font, int maxLines, Role color,
                         Qt::Alignment alignment, QWidget *parent)
    : KitWidget(parent)
    , _text(text)
    , _font(font)
    , _maxLines(qMax(0, maxLines))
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
    // _lines compares width and font but not the text, so the kept lines have to be marked stale
    // here.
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

void ClampedText::setLineHeight(qreal lineHeight) {
    _lineHeight = lineHeight;
    updateGeometry();
    update();
}

qreal ClampedText::_lineStep() const {
    // Rounding up gives whole pixels per line: size 13 at 1.3 is 16.9 and becomes 17, so three
    // lines take 51.
    return std::ceil(_font.size() * _lineHeight);
}

qreal ClampedText::_textWidth(int width) const {
    const QMargins margins = contentsMargins();
    const qreal room = width - margins.left() - margins.right();
    // Unclamped text always has room for a character per line, so none of it is dropped.
    return _clamped() ? room : qMax<qreal>(1, room);
}

const QStringList &ClampedText::_lines(qreal width) const {
    // The font is compared as well as the width, because other metrics can break the same text
    // elsewhere.
    if (width != _shownWidth || _font.font() != _shownFont) {
        _shownLines = _breakLines(width);
        _shownWidth = width;
        _shownFont = _font.font();
    }
    return _shownLines;
}

QStringList ClampedText::_breakLines(qreal width) const {
    const QFontMetricsF &metrics = _font.metrics();
    // A single line needs no layout, and a clamped text without room skips it too; the width given
    // to elidedText is kept from going negative.
    if (_maxLines == 1 || width <= 0)
        return {metrics.elidedText(_text, Qt::ElideRight, qMax<qreal>(0, width))};
    QStringList lines;
    QTextLayout layout(_text, _font.font());
    layout.setTextOption(wrapAnywhere());
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (_clamped() && lines.size() == _maxLines - 1) {
            // The last allowed line takes the rest of the text and is cut to fit.
            const QString rest = _text.mid(line.textStart()).simplified();
            // simplified has turned line breaks in the rest into spaces, so it stays one line.
            // With a clamp of 3 this happens when two lines are already stored.
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // The space at which a line was wrapped would otherwise shift right-aligned or centred
        // text.
        lines << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int ClampedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // At least one line is counted, so the height never falls below one line step plus the
    // margins.
    const qsizetype count = qMax<qsizetype>(1, _lines(_textWidth(width)).size());
    return margins.top() + margins.bottom() + int(_lineStep() * count);
}

int ClampedText::_naturalWidth() const {
    const qreal width = _tabular ? TabularText::width(_text, _font.metrics(), 0)
                                 : _font.metrics().horizontalAdvance(_text);
    const QMargins margins = contentsMargins();
    return int(std::ceil(width)) + margins.left() + margins.right();
}

int ClampedText::_laidOutWidth() const {
    // Qt sets WA_Resized once a size has been given; until then width() is just a default and says
    // nothing about the layout.
    return testAttribute(Qt::WA_Resized) ? width() : _naturalWidth();
}

QSize ClampedText::sizeHint() const {
    if (!_clamped()) return {_naturalWidth(), heightForWidth(_laidOutWidth())};
    const QMargins margins = contentsMargins();
    // A clamped text hints at one line; the height for several lines comes from heightForWidth.
    return {_naturalWidth(), int(_lineStep()) + margins.top() + margins.bottom()};
}

QSize ClampedText::minimumSizeHint() const {
    if (!_clamped()) {
        // Remembers the count this hint stands for, so that resizeEvent can tell when it no longer
        // holds.
        _hintedLines = _lines(_textWidth(_laidOutWidth())).size();
        return {0, heightForWidth(_laidOutWidth())};
    }
    const QMargins margins = contentsMargins();
    return {0, int(_lineStep()) + margins.top() + margins.bottom()};
}

void ClampedText::resizeEvent(QResizeEvent *event) {
    KitWidget::resizeEvent(event);
    // If the hint was given for 2 lines and the new width needs 3, the layout is asked again. The
    // value stays -1 for clamped text, which therefore skips this.
    if (_hintedLines >= 0 && _lines(_textWidth(width())).size() != _hintedLines) updateGeometry();
}

void ClampedText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(_font.font());
    p.setPen(TerminalPalette::c(TerminalStyle::of(this).palette().*_color));
    const QFontMetricsF &metrics = _font.metrics();
    const QRect box = contentsRect();
    const qreal line = _lineStep();
    if (_tabular) {
        const qreal width = TabularText::width(_text, metrics, 0);
        // A text wider than the box starts at the left edge instead of at a negative position.
        const qreal x = (_alignment & Qt::AlignRight) ? qMax<qreal>(0, box.width() - width) : 0;
        // Centres the font's height in the line step: with a step of 17, a height of 15 and an
        // ascent of 12, the baseline is at 13.
        const qreal baseline = (line - metrics.height()) / 2 + metrics.ascent();
        TabularText::draw(p, box.left() + x, box.top() + baseline, _text, metrics, 0);
        return;
    }
    const qreal room = _textWidth(width());
    if (!_clamped()) {
        // Whole lines as the layout set them, each centred in its step.
        QTextLayout layout(_text, _font.font());
        layout.setTextOption(wrapAnywhere());
        layout.beginLayout();
        int index = 0;
        for (QTextLine row = layout.createLine(); row.isValid();
             row = layout.createLine(), ++index) {
            row.setLineWidth(room);
            // Row 2 with a step of 17 and a height of 15 starts at 34 + 1 = 35.
            row.setPosition(QPointF(0, index * line + (line - row.height()) / 2));
        }
        layout.endLayout();
        layout.draw(&p, box.topLeft());
        return;
    }
    const QStringList &lines = _lines(room);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(box.left(), box.top() + i * line, room, line),
                   int(_alignment) | Qt::AlignVCenter, lines.at(i));
}

} // namespace orvo
