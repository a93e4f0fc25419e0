#pragma once

#include "data/models/order.h"

#include <QList>
#include <QObject>

namespace orvo {

// Where news of orders meets. The operations that receive orders report them here, whoever
// asked: the order lists, single orders and newly placed ones, so the order watch learns from the
// loads the screens make anyway. The watch reports back each order it knew open that moved on,
// and the screens showing a copy of it take the new state without loading again.
class OrderSightings : public QObject {
    Q_OBJECT

public:
    static OrderSightings &instance();

    void report(const QList<OrderItem> &orders);
    void reportMove(const OrderItem &order);

Q_SIGNALS:
    // Delivered at once, before the operation that received the orders hands them on.
    void seen(const QList<OrderItem> &orders);
    void moved(const OrderItem &order);
};

// Puts `fresh` in place of the order with its id; false when `orders` holds no such order.
bool replaceOrder(QList<OrderItem> &orders, const OrderItem &fresh);

} // namespace orvo
