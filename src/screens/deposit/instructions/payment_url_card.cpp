/*
 * Builds the card for a deposit paid on another page, in a Binance Pay or a plain browser variant.
 * The variant is settled once from the metadata and selects the title, the extra details and the
 * button label. Only the polling bar changes afterwards, through setPolling().
 */
#include "screens/deposit/instructions/payment_url_card.h"

#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/binance_instructions.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "screens/deposit/panels/polling_bar.h"
#include "widgets/terminal/terminal_button.h"

#include <QVBoxLayout>

namespace orvo {

PaymentUrlCard::PaymentUrlCard(const DepositInitResponse &deposit, bool polling,
                               const DepositActions &actions, QWidget *parent)
    : QWidget(parent)
    , _binance(metadataText(deposit.provider_metadata, {"method"}) ==
               QLatin1String("binance_pay")) {
    const TranslateFn &t = actions.t;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString binanceTitle = t(QStringLiteral("deposit.binance_pay_instruction"),
                                   QStringLiteral("Pay with Binance Pay"));
    const QString browserTitle =
        t(QStringLiteral("deposit.open_browser"), QStringLiteral("Open in browser"));
    column->addWidget(instruction::heading(_binance ? binanceTitle : browserTitle));
    if (_binance)
        addBinanceDetails(column, deposit, actions, {}, kInstructions.actionGap,
                          kInstructions.actionGap);
    column->addSpacing(kInstructions.openGap);
    // A deposit without a payment address still gets the button; the action then receives an empty
    // string.
    const QString address = deposit.payment_url.value_or(QString());
    // The handler holds its own copies of the action and the address, because `actions` and
    // `deposit` are references that may be gone by the time of the press.
    column->addWidget(instruction::openButton(
        _binance ? t(QStringLiteral("deposit.open_in_binance"), QStringLiteral("Open in Binance"))
                 : browserTitle,
        [open = actions.openUrl, address] {
            if (open) open(address);
        }));

    // The slot holds the bar together with the gap above it, so hiding it closes up the space as
    // well.
    _pollingSlot = new QWidget;
    auto *pollingColumn = new QVBoxLayout(_pollingSlot);
    pollingColumn->setContentsMargins(0, kInstructions.actionGap, 0, 0);
    _pollingBar = new PollingBar(
        t(QStringLiteral("deposit.processing_payment"), QStringLiteral("Processing payment...")));
    pollingColumn->addWidget(_pollingBar);
    column->addWidget(_pollingSlot);

    column->addSpacing(kInstructions.cancelGap);
    column->addWidget(instruction::cancelButton(t, actions.cancelDeposit));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(instruction::card(content));
    // Applied last, since it needs the slot created above.
    setPolling(polling);
}

void PaymentUrlCard::setPolling(bool polling) {
    _pollingSlot->setVisible(polling);
}

} // namespace orvo
