/*
 * Breaks a text into lines of an even step and lets the widget's height follow its width. Counting
 * and painting both go through breakLines with the same font, width and step, so the lines
 * measured are the lines drawn. minimumSizeHint remembers the line count it answered for, and
 * resizeEvent compares it with the count at the new width to decide whether the layout must ask
 * again.
 */
#include "widgets/terminal/wrapped_text.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace orvo {
namespace {

// Breaks the text into lines of the given width; returns how many it took.
int breakLines(QTextLayout &layout, qreal width, qreal step) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine, which continues where this line
        // ended.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, count * step + (step - line.height()) / 2));
        ++count;
    }
    layout.endLayout();
    return count;
}

} // namespace

WrappedText::WrappedText(const KitFont &font, qreal lineHeight, Role color, QWidget *parent)
    : KitWidget(parent)
    , _font(font)
    , _lineHeight(lineHeight)
    , _color(color) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    kit::exposeText(this, _text);
}

void WrappedText::setText(const QString &text) {
    if (text == _text) return;
    _text = text;
    kit::exposeText(this, _text);
    updateGeometry();
    update();
}

qreal WrappedText::_lineStep() const {
    // Rounded up to whole pixels, so 13 * 1.5 = 19.5 becomes 20 and heightForWidth loses no
    // fraction when it converts to int.
    return std::ceil(_font.size() * _lineHeight);
}

int WrappedText::_textWidth(int width) const {
    const QMargins margins = contentsMargins();
    // Held at 1 or more, so margins wider than the widget do not give the layout a zero or
    // negative width.
    return qMax(1, width - margins.left() - margins.right());
}

int WrappedText::_lineCount(int width) const {
    if (_text.isEmpty()) return 0;
    QTextLayout layout(_text, _font.font());
    return breakLines(layout, _textWidth(width), _lineStep());
}

int WrappedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // An empty text counts no lines but still keeps the height of one.
    return margins.top() + margins.bottom() + int(_lineStep() * qMax(1, _lineCount(width)));
}

int WrappedText::_naturalWidth() const {
    const QMargins margins = contentsMargins();
    return int(std::ceil(_font.width(_text))) + margins.left() + margins.right();
}

int WrappedText::_laidOutWidth() const {
    // Before the widget has been given a size, width() is only Qt's default and says nothing about
    // the room.
    return testAttribute(Qt::WA_Resized) ? width() : _naturalWidth();
}

QSize WrappedText::sizeHint() const {
    return {_naturalWidth(), heightForWidth(_laidOutWidth())};
}

QSize WrappedText::minimumSizeHint() const {
    _hintedLines = _lineCount(_laidOutWidth());
    return {0, heightForWidth(_laidOutWidth())};
}

void WrappedText::resizeEvent(QResizeEvent *event) {
    KitWidget::resizeEvent(event);
    // A count of -1 means no minimum was asked for yet. Comparing counts avoids a layout request
    // on resizes that leave the wrapping at the same number of lines.
    if (_hintedLines >= 0 && _lineCount(width()) != _hintedLines) updateGeometry();
}

void WrappedText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // _color points to a palette field, so the colour is looked up at each paint and follows the
    // current palette.
    p.setPen(TerminalPalette::c(TerminalStyle::of(this).palette().*_color));
    QTextLayout layout(_text, _font.font());
    breakLines(layout, _textWidth(width()), _lineStep());
    const QMargins margins = contentsMargins();
    layout.draw(&p, QPointF(margins.left(), margins.top()));
}

} // namespace orvo
