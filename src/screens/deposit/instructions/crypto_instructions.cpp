/*
 * Turns a crypto deposit's provider metadata into a card with the address, amount and network,
 * followed by a cancel button. The values are read first; each one that comes back empty is left
 * out, while the heading and the cancel button are always there. Address and amount can be copied
 * through the callback in the actions struct, and the network is plain text.
 */
#include "screens/deposit/instructions/crypto_instructions.h"

#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/copy_block.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "widgets/terminal/terminal_button.h"

#include <QVBoxLayout>

namespace orvo {

CryptoInstructions::CryptoInstructions(const DepositInitResponse &deposit,
                                       const DepositActions &actions, QWidget *parent)
    : QWidget(parent) {
    const TranslateFn &t = actions.t;
    const auto &meta = deposit.provider_metadata;
    // Address and amount are looked up under two alternative keys each, the network under one.
    const QString address = metadataText(meta, {"address", "pay_address"});
    const QString amount = metadataText(meta, {"amount", "amount_to_pay"});
    const QString network = metadataText(meta, {"network"});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(instruction::heading(
        t(QStringLiteral("deposit.crypto_instructions"),
          QStringLiteral("Send exactly the amount shown to the address below"))));
    column->addSpacing(kInstructions.headingGap);
    // The address needs no gap of its own because the heading gap is already above it. The later
    // blocks bring their 12 px with them, so an amount without an address sits 16 + 12 = 28 px
    // below the heading.
    if (!address.isEmpty()) {
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.address"), QStringLiteral("Address")), address,
                          actions.copyText, false));
    }
    if (!amount.isEmpty()) {
        column->addSpacing(kInstructions.valueGap);
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")), amount,
                          actions.copyText, true));
    }
    if (!network.isEmpty()) {
        column->addSpacing(kInstructions.valueGap);
        column->addWidget(new StaticBlock(
            t(QStringLiteral("deposit.network"), QStringLiteral("Network")), network));
    }
    column->addSpacing(kInstructions.actionGap);
    column->addWidget(instruction::cancelButton(t, actions.cancelDeposit));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(instruction::card(content));
}

} // namespace orvo
