#include "screens/deposit/panels/gateway_helper_text.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/deposit/panels/panel_box.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {

GatewayHelp gatewayHelpFor(const QString &providerType) {
    if (providerType == QLatin1String("binance_pay"))
        return {QStringLiteral("deposit.help_binance_pay"),
                QStringLiteral("Scan the QR with your Binance app, paste the note exactly as "
                               "shown, and send the exact amount in USDT.")};
    if (providerType == QLatin1String("nowpayments"))
        return {QStringLiteral("deposit.help_nowpayments"),
                QStringLiteral("We will show you a crypto address and the exact amount. Send that "
                               "amount from your wallet on the indicated network.")};
    return {QStringLiteral("deposit.help_hosted_checkout"),
            QStringLiteral("You will be redirected to the provider site to complete the payment. "
                           "Return to this screen when done to verify the status.")};
}

GatewayHelperText::GatewayHelperText(QString providerType, TranslateFn t, QWidget *parent)
    : QWidget(parent)
    , _icon(new QLabel(MaterialIcon::glyph(QStringLiteral("info_outline"))))
    , _text(new QLabel) {
    const GatewayHelp help = gatewayHelpFor(providerType);
    _text->setText(t(help.key, help.fallback));
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _icon->setFixedSize(16, 16);
    _icon->setAlignment(Qt::AlignCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_text, 1, Qt::AlignTop);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] { _restyle(); });
    _restyle();
}

QString GatewayHelperText::text() const {
    return _text->text();
}

void GatewayHelperText::_restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(16), TerminalPalette::c(pal.textMuted));
    paintLabel(_text, kitFont(TerminalTokens::monoFont(), 11, 400),
               TerminalPalette::c(pal.textDim));
    update();
}

void GatewayHelperText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPanelBox(p, QRectF(rect()), TerminalStyle::of(this).palette());
}

} // namespace orvo
