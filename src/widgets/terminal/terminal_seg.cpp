/*
 * Paints a bar of labelled segments with a box behind the selected one, and reports taps and
 * keyboard steps through a callback. Neither input changes the selection: the caller has to answer
 * with setSelected, which slides the box over by running an animation from 0 to 1. Segment widths
 * come from the uppercased labels, and segmentRect serves both painting and hit testing, so a tap
 * lands on the segment drawn under it.
 */
#include "widgets/terminal/terminal_seg.h"

#include "config/terminal_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/motion.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace orvo {

TerminalSeg::TerminalSeg(QList<TerminalSegItem> items, const QString &selected,
                         std::function<void(const QString &)> onChanged, QWidget *parent)
    : KitWidget(parent)
    , _items(std::move(items))
    , _selected(selected)
    , _onChanged(std::move(onChanged))
    , _font(FontSlot::Mono, kit::kSeg.fontSize, kit::kSeg.weight, kit::kSeg.spacing)
    , _slide(new Animation(this, [this] { update(); })) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    _slide->jumpTo(1);
    kit::enableKeyboardChoice(
        this, QAccessible::PageTabList, [this](int step) { _step(step); }, kit::kRadius);
    _nameSelection();
}

void TerminalSeg::_step(int step) {
    // Steps stop at both ends instead of wrapping. With nothing selected the index is -1, so a
    // step of 1 lands on the first item and a step of -1 gives -2, which is refused.
    const int next = _selectedIndex() + step;
    if (next < 0 || next >= _items.size() || !_onChanged) return;
    _onChanged(_items.at(next).value);
}

void TerminalSeg::_nameSelection() {
    const int index = _selectedIndex();
    setAccessibleName(index >= 0 ? _items.at(index).label : QString());
}

void TerminalSeg::setSelected(const QString &value) {
    if (value == _selected) return;
    // Read before _selected changes, because _selectedIndex searches for the current value. A
    // change in the middle of a slide starts from the old segment's full rectangle, not from where
    // the box was at that moment.
    _fromIndex = _selectedIndex();
    _selected = value;
    _nameSelection();
    _slide->start(0, 1, kit::kFillAnimationMs);
}

int TerminalSeg::_selectedIndex() const {
    for (int i = 0; i < _items.size(); ++i)
        if (_items.at(i).value == _selected) return i;
    // A value that matches no item gives -1: no box is painted and the accessible name becomes
    // empty. If two items share a value, the first one counts.
    return -1;
}

qreal TerminalSeg::_segmentWidth(int index) const {
    return std::ceil(_font.width(_items.at(index).label.toUpper())) + 2 * kit::kSeg.paddingH;
}

QRectF TerminalSeg::segmentRect(int index) const {
    const auto &st = kit::kSeg;
    qreal x = st.barPadding;
    for (int i = 0; i < index; ++i)
        x += _segmentWidth(i);
    return {x, qreal(st.barPadding), _segmentWidth(index), qreal(height() - 2 * st.barPadding)};
}

QSize TerminalSeg::sizeHint() const {
    const auto &st = kit::kSeg;
    qreal width = 2 * st.barPadding;
    for (int i = 0; i < _items.size(); ++i)
        width += _segmentWidth(i);
    const int segmentHeight = qMax(st.minHeight, 2 * st.paddingV + st.fontSize);
    return {int(width), segmentHeight + 2 * st.barPadding};
}

void TerminalSeg::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < _items.size(); ++i) {
        // A release in the padding around the segments matches none of them and reports nothing.
        if (segmentRect(i).contains(event->position())) {
            if (_onChanged) _onChanged(_items.at(i).value);
            return;
        }
    }
}

void TerminalSeg::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(p, rect(), QColor::fromRgba(pal.surface), QColor::fromRgba(pal.line),
                    kit::kFrame);

    const int selected = _selectedIndex();
    if (selected >= 0) {
        QRectF box = segmentRect(selected);
        // Position and width are blended together: going from x 2, width 40 to x 42, width 60, the
        // box at 0.5 has x 22 and width 50. When the previous value matched no item there is
        // nowhere to slide from, so the box appears in place.
        if (_fromIndex >= 0 && _slide->value() < 1) {
            const QRectF from = segmentRect(_fromIndex);
            const qreal t = _slide->value();
            box = QRectF(from.x() + (box.x() - from.x()) * t, box.y(),
                         from.width() + (box.width() - from.width()) * t, box.height());
        }
        kit::paintFrame(p, box, QColor::fromRgba(pal.surfaceRaised),
                        QColor::fromRgba(pal.lineStrong), kit::kSegmentFrame);
    }

    p.setFont(_font.font());
    for (int i = 0; i < _items.size(); ++i) {
        const QRectF box = segmentRect(i).adjusted(kit::kSeg.paddingH, 0, -kit::kSeg.paddingH, 0);
        p.setPen(QColor::fromRgba(i == selected ? pal.text : pal.textMuted));
        // The label's room is its own measured width, so the extra pixel gives slack before a
        // label that just fits is elided.
        p.drawText(box, Qt::AlignCenter,
                   _font.metrics().elidedText(_items.at(i).label.toUpper(), Qt::ElideRight,
                                              box.width() + 1));
    }
}

} // namespace orvo
