/*
 * Lays out one cell per item in a row and turns a click on a cell into tapped with that cell's
 * index. A tap does not move the highlight by itself: the receiver has to call setCurrentIndex.
 */
#include "widgets/terminal_bottom_nav.h"

#include "config/terminal_style.h"
#include "widgets/terminal_nav_item.h"

#include <QHBoxLayout>
#include <QPainter>

namespace orvo {

TerminalBottomNav::TerminalBottomNav(const NavItems &items, int currentIndex, QWidget *parent)
    : KitWidget(parent)
    , _current(currentIndex) {
    auto *row = new QHBoxLayout(this);
    // The pixel at the top keeps the cells off the line that paintEvent draws there.
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *cell = new TerminalNavItem(items.at(i), this);
        cell->setActive(i == _current);
        connect(cell, &TerminalNavItem::clicked, this, [this, i] { Q_EMIT tapped(i); });
        row->addWidget(cell, 1);
        _items.append(cell);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void TerminalBottomNav::setItems(const NavItems &items) {
    // The cells are made once, in the constructor. With four cells, a fifth item is ignored, and
    // given three items the fourth cell keeps its old one.
    for (int i = 0; i < _items.size() && i < items.size(); ++i)
        _items.at(i)->setItem(items.at(i));
}

void TerminalBottomNav::setCurrentIndex(int index) {
    _current = index;
    // An index that matches no cell leaves them all inactive.
    for (int i = 0; i < _items.size(); ++i)
        _items.at(i)->setActive(i == index);
}

TerminalNavItem *TerminalBottomNav::item(int index) const {
    // Gives null for an index out of range, so callers must check.
    return _items.value(index);
}

QSize TerminalBottomNav::sizeHint() const {
    return {400, kHeight};
}

void TerminalBottomNav::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(pal.surface));
    p.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(pal.line));
}

} // namespace orvo
