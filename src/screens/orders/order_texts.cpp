/*
 * Formats an order's price for the list, dropping the separating space together with the currency
 * when the order has none.
 */
#include "screens/orders/order_texts.h"

#include "data/models/order.h"
#include "data/repositories/session_manager.h"
#include "utils/formatters.h"

namespace orvo {

QString orderAmountText(const OrderItem &order) {
    const QString currency = order.currency.value_or(QString());
    const QString amount = formatMoney(order.price, SessionManager::instance().getDecimalPlaces());
    return currency.isEmpty() ? amount : currency + QLatin1Char(' ') + amount;
}

} // namespace orvo
