/*
 * Gathers the wallet's small display decisions as functions without state.
 */
#include "screens/wallet/transaction_rules.h"

namespace orvo {

bool isPositiveAmount(double amount) {
    return amount >= 0;
}

// Comparison is exact and case-sensitive, so "Deposit" gets the fallback icon.
QString transactionIcon(const QString &transactionType) {
    if (transactionType == QLatin1String("deposit") ||
        transactionType == QLatin1String("auto_deposit"))
        return QStringLiteral("add");
    if (transactionType == QLatin1String("order")) return QStringLiteral("shopping_cart");
    if (transactionType == QLatin1String("refund")) return QStringLiteral("replay");
    return QStringLiteral("swap_horiz");
}

// The limit is inclusive: 760 gives a row, 759 does not.
bool walletTopBlockIsRow(int availableWidth) {
    return availableWidth >= kWalletTopRowWidth;
}

} // namespace orvo
