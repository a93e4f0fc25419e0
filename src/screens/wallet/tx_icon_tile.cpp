/*
 * Paints the icon tile of a movement at a fixed size, reading the theme's colours on each paint,
 * so no colour is stored.
 */
#include "screens/wallet/tx_icon_tile.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/wallet/wallet_style.h"
#include "widgets/terminal/icon_tile_painter.h"

#include <QPainter>

namespace orvo {

TxIconTile::TxIconTile(QString icon, bool positive, QWidget *parent)
    : KitWidget(parent)
    , _icon(std::move(icon))
    , _positive(positive) {
    setFixedSize(kTxIconTile.side, kTxIconTile.side);
}

void TxIconTile::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const QColor tint = kit::tinted(TerminalPalette::c(style.accent().color), kTxIconTile.tint);
    // The tint is translucent, so the icon's ink is chosen against what is really seen behind it:
    // the tint laid over the surface. With a tint of 0.12 that is mostly surface, not accent.
    const QRgb underIcon = AccentInk::over(tint, style.palette().surface);
    const kit::IconTileColors colors{
        .fill = _positive ? tint : TerminalPalette::c(style.palette().surfaceRaised),
        .border = TerminalPalette::c(style.palette().line),
        .icon = _positive ? AccentInk::on(style, underIcon, InkSize::Large)
                          : TerminalPalette::c(style.palette().textDim)};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    kit::paintIconTile(p, rect(), _icon, colors, kTxIconTile.tile);
}

} // namespace orvo
