/*
 * Paints one navigation cell: an icon above a label, a badge at the icon's corner and, when
 * active, a short accent bar at the top edge. setItem and setActive store their state and request
 * a repaint; paintEvent then picks the icon and colours from it. The label is also kept as the
 * accessible name, since the painted text cannot be read from the widget.
 */
#include "widgets/terminal_nav_item.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/nav_badge.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {

namespace {

constexpr qreal kIconSize = 20;
constexpr qreal kLabelGap = 4;
constexpr qreal kPaddingH = 4;
constexpr QSizeF kBar{24, 2};

} // namespace

TerminalNavItem::TerminalNavItem(NavItem item, QWidget *parent)
    : KitButton(parent)
    , _item(std::move(item))
    , _font(FontSlot::Mono, 9, 700, 0.9)
    , _badgeFont(kNavBadge.text) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_item.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    kit::enableKeyboard(this, 0);
}

void TerminalNavItem::setItem(const NavItem &item) {
    _item = item;
    setAccessibleName(item.label);
    update();
}

void TerminalNavItem::setActive(bool active) {
    // Skips the repaint when nothing changes, which matters because the navigation bar calls this
    // on all its cells for each new index.
    if (_active == active) return;
    _active = active;
    update();
}

void TerminalNavItem::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QColor accent = QColor::fromRgba(style.accent().color);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_active)
        p.fillRect(QRectF((width() - kBar.width()) / 2, 0, kBar.width(), kBar.height()), accent);

    const qreal labelHeight = _font.metrics().height();
    // Icon, gap and label are centred as one block. In a cell 69 high with a label 11 high, the
    // icon starts at (69 - 20 - 4 - 11) / 2 = 17 and the label at 17 + 20 + 4 = 41.
    const qreal top = (height() - kIconSize - kLabelGap - labelHeight) / 2;
    MaterialIcon::paint(p, QRectF((width() - kIconSize) / 2, top, kIconSize, kIconSize),
                        _active ? _item.activeIcon : _item.icon,
                        _active ? AccentInk::on(style, pal.surface, InkSize::Large)
                                : QColor::fromRgba(pal.textMuted));
    // On the icon's top right corner, overlapping it a little.
    paintNavBadge(p, (width() + kIconSize) / 2 - kIconSize / 4, top + kIconSize / 8, _item.badge,
                  _badgeFont, style);

    const QRectF labelBox(kPaddingH, top + kIconSize + kLabelGap, width() - 2 * kPaddingH,
                          labelHeight);
    p.setFont(_font.font());
    p.setPen(QColor::fromRgba(_active ? pal.text : pal.textMuted));
    // Elided after uppercasing, because the capitals are what has to fit: a cell 80 wide leaves 72
    // between the paddings.
    p.drawText(labelBox, Qt::AlignCenter,
               _font.metrics().elidedText(_item.label.toUpper(), Qt::ElideRight, labelBox.width()));
}

} // namespace orvo
