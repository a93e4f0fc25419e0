#include "context/order_watch_source.h"

#include "data/api/api_service.h"

namespace orvo {
namespace {

// One page is enough: a reseller rarely has more open orders in one status, and those beyond it
// are older ones the next checks reach once the newer have ended.
constexpr int kPageSize = 50;

class ServerSource : public OrderWatchSource {
public:
    QCoro::Task<PaginatedResponse<OrderItem>> openOrders(QString status) override {
        return _api.getOrders(1, kPageSize, {}, std::move(status));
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
