#pragma once

#include "data/models/wallet.h"
#include "screens/deposit/instructions/deposit_actions.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace orvo {

// A Binance Pay deposit without a checkout page: the QR code, the note and amount to copy, and a
// button that opens the payment in Binance Pay.
class BinanceInstructions : public QWidget {
    Q_OBJECT

public:
    BinanceInstructions(const DepositInitResponse &deposit, const DepositActions &actions,
                        QWidget *parent = nullptr);

    // The deposit's own pay link, else the fixed start page of Binance Pay.
    static QString payAddress(const DepositInitResponse &deposit);
};

// The QR code, note and amount a Binance Pay deposit shows, shared with the checkout card.
// `qrMissing` builds what stands in place of a QR code the server did not name; without it
// nothing does.
void addBinanceDetails(QVBoxLayout *column, const DepositInitResponse &deposit,
                       const DepositActions &actions, const std::function<QWidget *()> &qrMissing,
                       int qrGap, int noteGap);

} // namespace orvo
