#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "utils/saved_copy.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace orvo {

// The user's orders, a page at a time: the status filter, the search text, the page and the
// paged load with its loading state. Loads fail silently and keep what was shown; only the
// latest load's reply is applied.
class OrdersFlow : public QObject {
    Q_OBJECT

public:
    // The status option that stands for every status; sent as no filter.
    static const QString kAllStatuses;
    static constexpr int kPageSize = 20;

    explicit OrdersFlow(QObject *parent = nullptr);

    // Shows the first page as saved in an earlier session, when there is one, and loads it.
    void start();

    const QList<OrderItem> &orders() const { return _orders; }
    std::optional<QString> statusFilter() const { return _statusFilter; }
    const QString &searchText() const { return _searchText; }
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    bool isLoading() const { return _isLoading; }
    bool isRefreshing() const { return _isRefreshing; }
    // Grows whenever `orders` is replaced, so views rebuild their rows only then.
    int ordersVersion() const { return _ordersVersion; }
    // Whether the orders shown are the saved first page, and whether it is being updated.
    const SavedCopy &saved() const { return _saved; }

    // The text as typed; it loads nothing by itself but counts from the next load on, whatever
    // starts it.
    void setSearchText(const QString &text);
    void submitSearch();
    void clearSearch();
    // kAllStatuses for every status.
    void chooseStatus(const QString &key);
    void changePage(int page);
    // Reloads the page shown; the list stays visible meanwhile instead of the placeholder.
    QCoro::Task<> refresh();
    // Loads the page shown again after its load failed.
    void retry();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _loadOrders();
    void _reload();
    void _restoreSaved();

    ApiService _api;
    QList<OrderItem> _orders;
    std::optional<QString> _statusFilter;
    QString _searchText;
    int _currentPage = 1;
    int _totalPages = 1;
    bool _isLoading = true;
    bool _isRefreshing = false;
    // Every load takes the next number; an older reply arriving late is dropped.
    int _loadSerial = 0;
    int _ordersVersion = 0;
    SavedCopy _saved;
};

} // namespace orvo
