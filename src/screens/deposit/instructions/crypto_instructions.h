#pragma once

#include "data/models/wallet.h"
#include "screens/deposit/instructions/deposit_actions.h"

#include <QWidget>

namespace orvo {

// Where and how much to send for a crypto deposit, each value ready to copy.
class CryptoInstructions : public QWidget {
    Q_OBJECT

public:
    CryptoInstructions(const DepositInitResponse &deposit, const DepositActions &actions,
                       QWidget *parent = nullptr);
};

} // namespace orvo
