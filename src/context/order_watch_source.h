#pragma once

#include "data/models/order.h"
#include "data/models/pagination.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace orvo {

// The two questions the order watch asks the server. Destroying a source abandons what it still
// asks; those questions then fail with RequestCancelled.
class OrderWatchSource {
public:
    virtual ~OrderWatchSource() = default;

    // One page (from 1) of the orders in one open status.
    virtual QCoro::Task<PaginatedResponse<OrderItem>> openOrders(QString status, int page) = 0;
    virtual QCoro::Task<OrderItem> order(qint64 id) = 0;
};

// The server itself, through the process-wide HTTP client.
std::unique_ptr<OrderWatchSource> serverOrderWatchSource();

} // namespace orvo
