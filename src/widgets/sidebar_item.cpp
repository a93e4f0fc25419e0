/*
 * Paints one navigation row from two animated values, one for selection and one for hover, each
 * heading for 0 or 1. Changes of state start an animation whose callback requests a repaint, and
 * paintEvent reads the current values to mix the fill, the accent bar and the ink. The icon and
 * the label font do not fade: they switch at once with the selected flag. Under reduced motion the
 * painter passes over the animations and takes 0 or 1 straight from the flag and the pointer.
 */
#include "widgets/sidebar_item.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/nav_badge.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/motion.h"

#include <QPainter>

namespace orvo {

namespace {

constexpr int kPaddingH = 14;
constexpr int kIconSize = 18;
constexpr int kIconGap = 12;
constexpr qreal kBarWidth = 2;

QColor blend(QColor from, QColor to, qreal t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

SidebarItem::SidebarItem(NavItem item, QWidget *parent)
    : KitButton(parent)
    , _item(std::move(item))
    , _selection(new Animation(this, [this] { update(); }))
    , _hover(new Animation(this, [this] { update(); }))
    , _plainFont(FontSlot::Mono, 11, 500, 1.0)
    , _selectedFont(FontSlot::Mono, 11, 600, 1.0)
    , _badgeFont(kNavBadge.text) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_item.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    kit::enableKeyboard(this, 0);
}

// Leaves selection and hover as they are, so a new badge count or label appears without a fade.
void SidebarItem::setItem(const NavItem &item) {
    _item = item;
    setAccessibleName(item.label);
    update();
}

void SidebarItem::setSelected(bool selected) {
    // A repeated call with the same state must not start the fade again.
    if (_selected == selected) return;
    _selected = selected;
    _selection->animateTo(selected ? 1 : 0, kLookMs);
    // The icon and the font follow the flag directly, so they need a repaint of their own.
    update();
}

QSize SidebarItem::sizeHint() const {
    return {160, kHeight};
}

void SidebarItem::enterEvent(QEnterEvent *event) {
    _hover->animateTo(1, kLookMs);
    KitButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent *event) {
    _hover->animateTo(0, kLookMs);
    KitButton::leaveEvent(event);
}

void SidebarItem::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QColor accent = QColor::fromRgba(style.accent().color);
    const qreal selected = Motion::reduced() ? (_selected ? 1 : 0) : _selection->value();
    // Hover only shows on an item that is not the selected one.
    const qreal hovered =
        (Motion::reduced() ? (underMouse() ? 1 : 0) : _hover->value()) * (1 - selected);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(pal.surfaceRaised);
    // Selection shows the whole raised fill, hover half of it, and the stronger one wins. Midway
    // through selecting a hovered item both values are 0.5, so 0.5 beats 0.25.
    fill.setAlphaF(fill.alphaF() * std::max(selected, hovered * 0.5));
    p.fillRect(rect(), fill);
    if (selected > 0) {
        QColor bar = accent;
        bar.setAlphaF(selected);
        p.fillRect(QRectF(0, 0, kBarWidth, height()), bar);
    }

    const QColor muted = QColor::fromRgba(pal.textMuted);
    const QColor dim = QColor::fromRgba(pal.textDim);
    const QColor text = QColor::fromRgba(pal.text);
    // The selected icon stands on the raised fill.
    const QColor iconColor =
        blend(blend(muted, dim, hovered), AccentInk::on(style, pal.surfaceRaised, InkSize::Large),
              selected);
    const QColor labelColor = blend(blend(muted, dim, hovered), text, selected);

    const QRectF iconBox(kPaddingH, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    MaterialIcon::paint(p, iconBox, _selected ? _item.activeIcon : _item.icon, iconColor);

    const KitFont &font = _selected ? _selectedFont : _plainFont;
    // The icon ends at 14 + 18 = 32, so the label starts at 44.
    const qreal left = iconBox.right() + kIconGap;
    const qreal badge =
        _item.badge > 0 ? navBadgeWidth(_item.badge, _badgeFont) + kIconGap : qreal(0);
    // The reserved width includes the gap before the badge, which is added back here. In a 200
    // wide row a badge of 20 reserves 32 and gets x 166, which is 20 short of the right padding at
    // 186.
    paintNavBadge(p, width() - kPaddingH - badge + kIconGap, height() / 2.0, _item.badge,
                  _badgeFont, style);
    const QRectF textBox(left, 0, width() - left - kPaddingH - badge, height());
    p.setFont(font.font());
    p.setPen(labelColor);
    // Upper-cased before it is measured, because capitals are usually wider and the cut must suit
    // the text that is drawn.
    const QString label = _item.label.toUpper();
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               font.metrics().elidedText(label, Qt::ElideRight, textBox.width()));
}

} // namespace orvo
