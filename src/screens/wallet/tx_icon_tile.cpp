#include "screens/wallet/tx_icon_tile.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {
namespace {
constexpr int kSide = 32;
constexpr qreal kRadius = 4;
constexpr int kIcon = 14;
constexpr qreal kTintAlpha = 0.12;
} // namespace

TxIconTile::TxIconTile(QString icon, bool positive, QWidget *parent)
    : QWidget(parent)
    , _icon(std::move(icon))
    , _positive(positive) {
    setFixedSize(kSide, kSide);
    TerminalStyle::repaintOnChange(this);
}

void TxIconTile::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const QColor accent = TerminalPalette::c(style.accent().color);
    QColor fill = _positive ? accent : TerminalPalette::c(style.palette().surfaceRaised);
    if (_positive) fill.setAlphaF(kTintAlpha);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(TerminalPalette::c(style.palette().line), kit::kBorder));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const QRectF box((kSide - kIcon) / 2.0, (kSide - kIcon) / 2.0, kIcon, kIcon);
    MaterialIcon::paint(p, box, _icon,
                        _positive ? accent : TerminalPalette::c(style.palette().textDim));
}

} // namespace orvo
