#pragma once

#include <QString>

namespace orvo {

// A movement counts as money in when its amount is zero or more.
bool isPositiveAmount(double amount);

// The Material icon of a movement kind: add for deposits, a cart for orders, replay for refunds,
// two opposite arrows for anything else.
QString transactionIcon(const QString &transactionType);

// The balance card and the Recharge button sit side by side from this width of their block on.
inline constexpr int kWalletTopRowWidth = 760;
bool walletTopBlockIsRow(int availableWidth);

} // namespace orvo
