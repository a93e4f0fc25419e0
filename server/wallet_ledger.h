#pragma once

#include "sim_context.h"

#include <QString>

namespace orvo::sim {

// Moves money in or out of a wallet and records the movement; callers hold a transaction so the
// balance and its history never disagree. Returns the balance afterwards.
double postTransaction(const SimContext &context, qint64 userId, double amount, const QString &type,
                       const QString &description);

double balanceOf(const SimContext &context, qint64 userId);

} // namespace orvo::sim
