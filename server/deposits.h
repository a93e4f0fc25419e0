#pragma once

#include "sim_context.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace orvo::sim {

// The Binance Pay gateway whose deposits come with a checkout page instead of a pay link.
inline constexpr char kBinanceCheckoutSlug[] = "binance-pay-checkout";

struct DepositRow {
    qint64 id = 0;
    qint64 userId = 0;
    QString requestUid;
    QString providerType;
    QString status;
    double amount = 0;
    QString currency;
};

std::optional<DepositRow> findDeposit(const SimContext &context, const QString &requestUid);

// Open deposits still wait for the payer; only they can be cancelled, paid or expire.
bool isOpenDeposit(const QString &status);

// Starts a deposit through a gateway and returns the reply the client gets.
QJsonObject startDeposit(const SimContext &context, qint64 userId, qint64 gatewayId, double amount);

QJsonObject depositStatusJson(const SimContext &context, qint64 depositId);

} // namespace orvo::sim
