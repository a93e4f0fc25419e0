/*
 * Lays out an icon and a heading above two buttons and paints its own frame around them. Texts are
 * looked up once, during construction, and nothing here sets them again, whereas colours follow
 * the theme through restyle() and paintEvent(). The card knows nothing about the deposit itself:
 * each button runs the callback the creator handed in.
 */
#include "screens/wallet/pending_deposit_card.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/screen_support.h"
#include "screens/wallet/wallet_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

// `t` is used only while constructing and need not outlive the call. The callbacks move into the
// buttons, so whatever they capture must stay valid as long as the buttons can be pressed.
PendingDepositCard::PendingDepositCard(const TranslateFn &t, std::function<void()> onCancel,
                                       std::function<void()> onContinue, QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("hourglass_top"), kPendingCard.icon))
    , _title(new TerminalLabel(
          t(QStringLiteral("deposit.payment_in_progress"), QStringLiteral("Payment in progress"))))
    , _cancel(new TerminalButton(
          t(QStringLiteral("deposit.cancel_deposit"), QStringLiteral("Cancel deposit")),
          TerminalButtonVariant::Ghost, TerminalButtonSize::Md))
    , _continue(new TerminalButton(
          t(QStringLiteral("deposit.continue_payment"), QStringLiteral("Continue")),
          TerminalButtonVariant::Primary, TerminalButtonSize::Md)) {
    _cancel->setOnPressed(std::move(onCancel));
    _continue->setOnPressed(std::move(onContinue));
    _icon->setFixedSize(kPendingCard.icon, kPendingCard.icon);
    _icon->setAlignment(Qt::AlignCenter);

    auto *column = new QVBoxLayout(this);
    const int padding = kPendingCard.padding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(kPendingCard.rowGap);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(kPendingCard.gap);
    heading->addWidget(_icon);
    heading->addWidget(_title, 1);
    column->addLayout(heading);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(kPendingCard.gap);
    // The leading stretch takes the spare width and pushes both buttons to the right edge.
    actions->addStretch(1);
    actions->addWidget(_cancel);
    actions->addWidget(_continue);
    column->addLayout(actions);
    restyle();
}

QString PendingDepositCard::title() const {
    return _title->text();
}

// Both inks are worked out against `surface`, the colour paintEvent() fills the card with; a
// change of background has to be made in both places.
void PendingDepositCard::restyle() {
    const auto &style = TerminalStyle::of(this);
    const QRgb surface = style.palette().surface;
    paintLabel(_icon, MaterialIcon::font(kPendingCard.icon),
               AccentInk::on(style, surface, InkSize::Large));
    _title->setColor(AccentInk::on(style, surface));
}

// Looks the style up on each paint, so a repaint is enough to pick up a new theme. The border is
// the accent colour at the card's border opacity.
void PendingDepositCard::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    QPainter p(this);
    kit::paintFrame(
        p, rect(), TerminalPalette::c(style.palette().surface),
        kit::tinted(TerminalPalette::c(style.accent().color), kPendingCard.borderOpacity),
        kit::kCardFrame);
}

} // namespace orvo
