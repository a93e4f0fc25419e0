/*
 * Maps an outcome's tone to colours and paints the round badge with them. toneColor() gives the
 * plain colour for tints and borders, and toneInk() replaces the accent with a shade suited to the
 * surface beneath it. The badge uses both: the first for its circle, the second for its icon.
 */
#include "screens/deposit/panels/outcome_badge.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {
namespace {
constexpr int kDiameter = 60;
constexpr int kIconSize = 30;
constexpr qreal kFillAlpha = 0.15;
constexpr qreal kBorderAlpha = 0.5;
} // namespace

QColor toneColor(ResultTone tone) {
    const auto &style = TerminalStyle::instance();
    switch (tone) {
    case ResultTone::Accent:
        return TerminalPalette::c(style.accent().color);
    case ResultTone::Warn:
        return TerminalPalette::c(style.palette().warn);
    case ResultTone::Dim:
        return TerminalPalette::c(style.palette().textDim);
    case ResultTone::Danger:
        // Danger leaves the switch for the final return, which also covers a value outside the
        // enum.
        break;
    }
    return TerminalPalette::c(style.palette().danger);
}

QColor toneInk(ResultTone tone, QRgb surface, InkSize size) {
    if (tone == ResultTone::Accent) return AccentInk::on(TerminalStyle::instance(), surface, size);
    return toneColor(tone);
}

OutcomeBadge::OutcomeBadge(QString icon, ResultTone tone, QWidget *parent)
    : KitWidget(parent)
    , _icon(std::move(icon))
    , _tone(tone) {
    setFixedSize(kDiameter, kDiameter);
}

void OutcomeBadge::paintEvent(QPaintEvent *) {
    const QColor color = toneColor(_tone);
    QColor fill = color;
    fill.setAlphaF(kFillAlpha);
    QColor border = color;
    border.setAlphaF(kBorderAlpha);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The half pixel inset keeps the 1 px outline inside the widget instead of being clipped at
    // its edge.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF iconBox((kDiameter - kIconSize) / 2.0, (kDiameter - kIconSize) / 2.0, kIconSize,
                         kIconSize);
    // The icon lies on the translucent fill, so its ink is chosen for that fill over the surface,
    // not for the bare surface.
    const QRgb underIcon = AccentInk::over(fill, TerminalStyle::of(this).palette().surface);
    MaterialIcon::paint(p, iconBox, _icon, toneInk(_tone, underIcon, InkSize::Large));
}

} // namespace orvo
