#include "context/order_watch_source.h"

#include "data/api/api_service.h"

namespace orvo {
namespace {

// The most the panel sends in one page: a bulk run's orders take a few pages, not dozens.
constexpr int kPageSize = 50;

class ServerSource : public OrderWatchSource {
public:
    QCoro::Task<PaginatedResponse<OrderItem>> openOrders(QString status, int page) override {
        return _api.getOrders(page, kPageSize, {}, std::move(status));
    }
    QCoro::Task<OrderItem> order(qint64 id) override { return _api.getOrder(id); }

private:
    ApiService _api;
};

} // namespace

std::unique_ptr<OrderWatchSource> serverOrderWatchSource() {
    return std::make_unique<ServerSource>();
}

} // namespace orvo
