/*
 * Builds the Binance Pay panel from the deposit's provider metadata. The constructor stacks a
 * heading, the payment details, an open button and a cancel button in one column, then wraps that
 * column in a card. The details come from a free function that appends to a column it is given, so
 * another card can place them with its own gaps and its own substitute for a lacking QR code.
 * Clicks leave through the callbacks in the actions struct.
 */
#include "screens/deposit/instructions/binance_instructions.h"

#include "config/build_settings.h"
#include "data/api/api_client.h"
#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/copy_block.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "screens/deposit/instructions/qr_image_box.h"
#include "utils/absolute_asset.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

// The corner tag in the palette's danger colour, which follows the theme.
class DangerTag : public TerminalCornerTag {
public:
    explicit DangerTag(const QString &text)
        : TerminalCornerTag(text, inkColor(Ink::Danger)) {}

protected:
    void restyle() override { setColor(inkColor(Ink::Danger)); }
};

} // namespace

// Appends to the end of the column, in the order QR code, note, amount. Each gap is added together
// with the widget below it, so a value absent from the metadata leaves no empty space behind. With
// neither a QR address nor a `qrMissing` builder, even `qrGap` is skipped.
void addBinanceDetails(QVBoxLayout *column, const DepositInitResponse &deposit,
                       const DepositActions &actions, const std::function<QWidget *()> &qrMissing,
                       int qrGap, int noteGap) {
    const TranslateFn &t = actions.t;
    const auto &meta = deposit.provider_metadata;
    const auto qr =
        _absoluteAsset(metadataText(meta, {"qr_image_generated"}), ApiClient::instance().baseUrl());
    if (qr) {
        column->addSpacing(qrGap);
        column->addWidget(new QrImageBox(*qr), 0, Qt::AlignHCenter);
    } else if (qrMissing) {
        column->addSpacing(qrGap);
        column->addWidget(qrMissing());
    }
    const QString note = metadataText(meta, {"note"});
    if (!note.isEmpty()) {
        column->addSpacing(noteGap);
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.note"), QStringLiteral("Payment note")), note,
                          actions.copyText, false));
    }
    const QString amount = metadataText(meta, {"amount"});
    if (!amount.isEmpty()) {
        column->addSpacing(kInstructions.valueGap);
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")), amount,
                          actions.copyText, true));
    }
}

QString BinanceInstructions::payAddress(const DepositInitResponse &deposit) {
    const QString link = metadataText(deposit.provider_metadata, {"pay_url"});
    return link.isEmpty() ? QString::fromLatin1(kBinancePayStartUrl) : link;
}

BinanceInstructions::BinanceInstructions(const DepositInitResponse &deposit,
                                         const DepositActions &actions, QWidget *parent)
    : QWidget(parent) {
    const TranslateFn &t = actions.t;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(instruction::heading(t(QStringLiteral("deposit.binance_pay_instruction"),
                                             QStringLiteral("Pay with Binance Pay"))));
    const QString unavailable = t(QStringLiteral("deposit.qr_unavailable"),
                                  QStringLiteral("QR not available \u2014 contact the admin"));
    // The builder runs during this call, if at all. Passing the heading gap twice puts 16 px above
    // the QR code or its substitute and 16 px above the note, while the amount keeps its own 12
    // px.
    addBinanceDetails(
        column, deposit, actions,
        [unavailable]() -> QWidget * { return new DangerTag(unavailable); },
        kInstructions.headingGap, kInstructions.headingGap);
    column->addSpacing(kInstructions.actionGap);
    // Resolved now and captured by value, because the click comes long after the constructor's
    // reference to the deposit may have ended. The openUrl callback is copied for the same reason
    // and may be empty, in which case a click does nothing.
    const QString address = payAddress(deposit);
    column->addWidget(instruction::openButton(
        t(QStringLiteral("deposit.open_in_binance"), QStringLiteral("Open in Binance")),
        [open = actions.openUrl, address] {
            if (open) open(address);
        }));
    column->addSpacing(kInstructions.buttonGap);
    column->addWidget(instruction::cancelButton(t, actions.cancelDeposit));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(instruction::card(content));
}

} // namespace orvo
