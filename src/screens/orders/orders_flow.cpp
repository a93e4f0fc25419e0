/*
 * Holds the state of a paged, filtered order list and loads it asynchronously. Changing the page
 * or status, or submitting or clearing the search, stores the new query and starts _loadOrders,
 * which reads those fields; `changed` then tells listeners to read the state again. Loads may
 * overlap: the serial each one takes decides whose reply may touch the state.
 */
#include "screens/orders/orders_flow.h"

#include "data/api/order_sightings.h"
#include "data/repositories/saved_views.h"
#include "utils/guarded_task.h"
#include "widgets/pagination_window.h"

#include <exception>

namespace orvo {

const QString OrdersFlow::kAllStatuses = QStringLiteral("__all");

OrdersFlow::OrdersFlow(QObject *parent)
    : QObject(parent) {
    // An order the watch saw move on takes its new state in the list shown, without a load.
    connect(&OrderSightings::instance(), &OrderSightings::moved, this,
            [this](const OrderItem &order) {
                if (!replaceOrder(_orders, order)) return;
                ++_ordersVersion;
                Q_EMIT changed();
            });
}

void OrdersFlow::start() {
    _restoreSaved();
    runDetached(_loadOrders());
}

// Raises the version without a signal; the load that start() runs next emits `changed` before it
// first waits.
void OrdersFlow::_restoreSaved() {
    const auto page = readSavedPage<OrderItem>(SavedViewId::Orders);
    if (!page || !_saved.take(page->savedAt)) return;
    _orders = page->value.items;
    _totalPages = PaginationWindow::pageCount(page->value.total_pages);
    ++_ordersVersion;
}

void OrdersFlow::retry() {
    runDetached(_loadOrders());
}

void OrdersFlow::setSearchText(const QString &text) {
    _searchText = text;
}

void OrdersFlow::submitSearch() {
    _reload();
}

void OrdersFlow::clearSearch() {
    _searchText.clear();
    _reload();
}

void OrdersFlow::chooseStatus(const QString &key) {
    _statusFilter = key == kAllStatuses ? std::nullopt : std::optional<QString>(key);
    _reload();
}

void OrdersFlow::changePage(int page) {
    _currentPage = page;
    runDetached(_loadOrders());
}

// A changed filter starts again from the first page.
void OrdersFlow::_reload() {
    _currentPage = 1;
    runDetached(_loadOrders());
}

QCoro::Task<> OrdersFlow::refresh() {
    _isRefreshing = true;
    co_await _loadOrders();
    _isRefreshing = false;
    // The load sent its last signal with the flag still set, so listeners need one more.
    Q_EMIT changed();
}

QCoro::Task<> OrdersFlow::_loadOrders() {
    // Fixed before the wait, as another load may start meanwhile. If load 2 starts while load 1
    // waits, load 1 finds 1 != 2 and ends.
    const int serial = ++_loadSerial;
    // Only the first page of the whole list is saved for the next session.
    const bool savedView = _currentPage == 1 && !_statusFilter && _searchText.isEmpty();
    _isLoading = true;
    _saved.reloading();
    Q_EMIT changed();
    std::optional<PaginatedResponse<OrderItem>> reply;
    try {
        reply = co_await guarded(this, _api.getOrders(_currentPage, kPageSize, _searchText,
                                                      _statusFilter.value_or(QString())));
    } catch (const std::exception &) {
        // List loads fail silently: what was shown stays.
    }
    // An outdated load leaves _isLoading alone too, because the newer load still needs it.
    if (serial != _loadSerial) co_return;
    if (reply) {
        _orders = reply->items;
        _totalPages = PaginationWindow::pageCount(reply->total_pages);
        ++_ordersVersion;
        _saved.replaceByLive();
        if (savedView) saveView(SavedViewId::Orders, pageJson(*reply));
    } else {
        _saved.loadFailed();
    }
    _isLoading = false;
    Q_EMIT changed();
}

} // namespace orvo
