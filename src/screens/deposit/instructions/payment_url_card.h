#pragma once

#include "data/models/wallet.h"
#include "screens/deposit/instructions/deposit_actions.h"

#include <QWidget>

namespace orvo {

class PollingBar;

// A deposit paid on the provider's own page: a button that opens it (never opened without that
// press, and only when it is a web address), Binance Pay's QR code and details when the deposit
// is one, and the polling bar while the screen follows the payment.
class PaymentUrlCard : public QWidget {
    Q_OBJECT

public:
    PaymentUrlCard(const DepositInitResponse &deposit, bool polling, const DepositActions &actions,
                   QWidget *parent = nullptr);

    void setPolling(bool polling);
    bool isBinance() const { return _binance; }

private:
    bool _binance;
    QWidget *_pollingSlot;
    PollingBar *_pollingBar;
};

} // namespace orvo
