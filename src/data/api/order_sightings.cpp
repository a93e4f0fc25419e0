/*
 * Relays orders from the code that receives them to the listeners, and swaps newer copies into
 * lists.
 */
#include "data/api/order_sightings.h"

namespace orvo {

OrderSightings &OrderSightings::instance() {
    static OrderSightings sightings;
    return sightings;
}

void OrderSightings::report(const QList<OrderItem> &orders) {
    if (!orders.isEmpty()) Q_EMIT seen(orders);
}

void OrderSightings::reportMove(const OrderItem &order) {
    Q_EMIT moved(order);
}

bool replaceOrder(QList<OrderItem> &orders, const OrderItem &fresh) {
    for (OrderItem &order : orders)
        if (order.id == fresh.id) {
            // Overwriting in place keeps the order's position in the list.
            order = fresh;
            return true;
        }
    return false;
}

} // namespace orvo
