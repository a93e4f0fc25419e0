#include "screens/wallet/pending_deposit_card.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {
constexpr int kPadding = 14;
constexpr int kIcon = 14;
constexpr qreal kBorderAlpha = 0.5;
} // namespace

PendingDepositCard::PendingDepositCard(const TranslateFn &t, std::function<void()> onCancel,
                                       std::function<void()> onContinue, QWidget *parent)
    : QWidget(parent)
    , _icon(new QLabel(MaterialIcon::glyph(QStringLiteral("hourglass_top"))))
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
    _icon->setFixedSize(kIcon, kIcon);
    _icon->setAlignment(Qt::AlignCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(_icon);
    heading->addWidget(_title, 1);
    column->addLayout(heading);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(_cancel);
    actions->addWidget(_continue);
    column->addLayout(actions);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] { _restyle(); });
    _restyle();
}

QString PendingDepositCard::title() const {
    return _title->text();
}

void PendingDepositCard::_restyle() {
    const QColor accent = TerminalPalette::c(TerminalStyle::of(this).accent().color);
    paintLabel(_icon, MaterialIcon::font(kIcon), accent);
    _title->setColor(accent);
    update();
}

void PendingDepositCard::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    QColor border = TerminalPalette::c(style.accent().color);
    border.setAlphaF(kBorderAlpha);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, kit::kBorder));
    p.setBrush(TerminalPalette::c(style.palette().surface));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::kRadius - 0.5,
                      kit::kRadius - 0.5);
}

} // namespace orvo
