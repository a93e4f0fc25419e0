#pragma once

#include <QString>

namespace orvo {

struct OrderItem;

// The amount of an order as the list shows it: its currency code, a space, and the price with
// the session's decimal places ("USD 12.50"); just the price when the code is missing.
QString orderAmountText(const OrderItem &order);

} // namespace orvo
