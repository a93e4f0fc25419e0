#pragma once

#include "data/models/wallet.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvo {

// Everything the deposit screen shows is drawn from this.
struct DepositState {
    std::optional<QString> requestedId; // only when opened to continue a stored deposit
    QString amountText;
    QList<GatewayItem> gateways;
    bool loadingGateways = true;
    std::optional<GatewayItem> selectedGateway;
    bool initiating = false;
    QString amountError; // empty: none shown
    std::optional<DepositInitResponse> deposit;
    std::optional<DepositStatusResponse> lastStatus;
    bool polling = false;
    int pollAttempts = 0;
    bool pollExhausted = false;
    bool proofUploaded = false;
};

} // namespace orvo
