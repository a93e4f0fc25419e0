/*
 * Flows items into lines from left to right. One routine, _arrange, both measures for
 * heightForWidth and places for setGeometry, so the height promised to the parent and the lines on
 * screen follow the same rule. The layout owns its items until takeAt hands them out.
 */
#include "screens/deposit/panels/wrap_layout.h"

#include <QWidget>

namespace orvo {

WrapLayout::WrapLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , _gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    // Deleting a layout item leaves its widget alone, as widgets belong to their parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item) {
    _items.append(item);
}

int WrapLayout::count() const {
    return int(_items.size());
}

QLayoutItem *WrapLayout::itemAt(int index) const {
    // Answers null past the end, which is how Qt's loops over a layout know to stop.
    return _items.value(index);
}

QLayoutItem *WrapLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return _arrange(QRect(0, 0, width - margins.left() - margins.right(), 0), false) +
           margins.top() + margins.bottom();
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : _items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

// Asks for everything on one line: widths of 40, 40 and 30 with a gap of 8 give 126, before
// margins.
QSize WrapLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : _items) {
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? _gap : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width, height).grownBy(margins);
}

void WrapLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    _arrange(rect.marginsRemoved(contentsMargins()), true);
}

int WrapLayout::_arrange(const QRect &rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem *item : _items) {
        const QSize hint = item->sizeHint();
        // The first item of a line stays there even when too wide, or an empty line would precede
        // it. QRect::right() is x + width - 1, hence the + 1: two items of 40 with a gap of 8
        // exactly fit a width of 88.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + _gap;
            lineHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _gap;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

} // namespace orvo
