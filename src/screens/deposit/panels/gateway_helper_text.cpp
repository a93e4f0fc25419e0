/*
 * Builds a framed hint, an icon beside wrapped text, worded for one payment provider.
 * gatewayHelpFor() turns the provider type into a translation key with an English fallback, and
 * the constructor resolves that pair once through t. Neither the provider type nor t is stored, so
 * another gateway or language needs a new widget. Fonts and colours are applied separately in
 * restyle(), while paintEvent() reads the palette afresh at each paint.
 */
#include "screens/deposit/panels/gateway_helper_text.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/deposit/deposit_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {

// The comparison is exact and case-sensitive: "binance_pay" gets its own text, while
// "Binance_Pay", an empty string or an unknown type falls through to the hosted checkout text.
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
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("info_outline"), kGatewayHelp.iconSize))
    , _text(new QLabel) {
    const GatewayHelp help = gatewayHelpFor(providerType);
    _text->setText(t(help.key, help.fallback));
    // Plain text shows any markup in a translation literally instead of interpreting it.
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _icon->setFixedSize(kGatewayHelp.iconSize, kGatewayHelp.iconSize);
    _icon->setAlignment(Qt::AlignCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kGatewayHelp.padding);
    row->setSpacing(kGatewayHelp.gap);
    row->addWidget(_icon, 0, Qt::AlignTop);
    // The stretch of 1 gives the text the spare width, and top alignment keeps the icon beside the
    // first line when the text wraps.
    row->addWidget(_text, 1, Qt::AlignTop);
    // Runs last because it styles both labels, which must exist by then.
    restyle();
}

QString GatewayHelperText::text() const {
    return _text->text();
}

void GatewayHelperText::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(kGatewayHelp.iconSize), TerminalPalette::c(pal.textMuted));
    paintLabel(_text, textFont(kGatewayHelp.text), TerminalPalette::c(pal.textDim));
}

void GatewayHelperText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const auto &pal = TerminalStyle::of(this).palette();
    kit::paintFrame(p, QRectF(rect()), TerminalPalette::c(pal.surface),
                    TerminalPalette::c(pal.line), kit::kCardFrame);
}

} // namespace orvo
