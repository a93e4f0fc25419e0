#pragma once

#include "sim_context.h"

#include <QString>

namespace orvo::sim {

// Moves orders and deposits along by the clock before each request is answered, so the pace
// follows --order-speed without any timers, and a restarted sim catches up at once.
void advanceState(const SimContext &context);

// Ends an order: completed with its result code, or rejected and refunded.
void finishOrder(const SimContext &context, qint64 orderId, bool completed, const QString &text);

// Settles a deposit: the credited amount goes to the wallet; when it differs from the amount
// asked the deposit waits for review instead.
void settleDeposit(const SimContext &context, qint64 depositId, double credited);
void closeDeposit(const SimContext &context, qint64 depositId, const QString &status);

} // namespace orvo::sim
