/*
 * Paints an icon centred in a square button, with a filled circle behind it while the pointer is
 * over it. The enter and leave handlers keep the hover flag and ask for a repaint; the paint reads
 * that flag together with the enabled state.
 */
#include "widgets/icon_button.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {

IconButton::IconButton(const QString &icon, const QString &tooltip, bool compact, QWidget *parent)
    : KitButton(parent)
    , _icon(icon)
    , _compact(compact) {
    setToolTip(tooltip);
    // The button shows no text, so the tooltip also serves as its name for screen readers.
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kit::enableKeyboard(this, 999);
}

QSize IconButton::sizeHint() const {
    const int side = _compact ? 32 : 40;
    return {side, side};
}

void IconButton::enterEvent(QEnterEvent *event) {
    _hovered = true;
    update();
    KitButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent *event) {
    _hovered = false;
    update();
    KitButton::leaveEvent(event);
}

void IconButton::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_hovered && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(pal.surfaceRaised));
        p.drawEllipse(QRectF(rect()));
    }
    // The icon keeps its size at both densities: 6 px remain around it in a 32 px button, 10 px in
    // a 40 px one.
    const qreal icon = 20;
    MaterialIcon::paint(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), _icon,
                        QColor::fromRgba(isEnabled() ? pal.textDim : pal.textFaint));
}

} // namespace orvo
