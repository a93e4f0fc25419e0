#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "widgets/page.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class QAction;
class QGridLayout;
class QScrollArea;

namespace orvo {

class PullRefreshArea;
class TerminalFieldRow;
class TerminalSeg;

// The user's orders, 20 a page, with a search over reference and IMEI and a filter by status:
// a table on wide windows, cards on narrow ones. Choosing an order stacks its detail on top.
class OrdersScreen : public Page {
    Q_OBJECT

public:
    struct State {
        QList<OrderItem> orders;
        std::optional<QString> statusFilter;
        int currentPage = 1;
        int totalPages = 1;
        bool isLoading = true;
        bool isRefreshing = false;
    };

    explicit OrdersScreen(QWidget *parent = nullptr);

    void render();

    const State &state() const { return _state; }
    TerminalFieldRow *searchField() const { return _search; }
    PullRefreshArea *body() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the body shows; it is built again only when this changes.
    struct BodyKey {
        int content = -1;
        bool desktop = false;
        int generation = 0;
        bool operator==(const BodyKey &) const = default;
    };

    void _startLoad();
    QCoro::Task<> _loadOrders();
    QCoro::Task<> _refresh();
    void _submitSearch();
    void _clearSearch();
    void _chooseStatus(const QString &key);
    void _changePage(int page);
    void _openOrder(qint64 id);
    void _renderFilters(bool desktop);
    void _renderBody(bool desktop);
    QWidget *_buildDesktopBody();
    QWidget *_buildMobileBody();

    State _state;
    ApiService _api;
    // Only the reply of the latest load is applied; an older one arriving late is dropped.
    int _loadSerial = 0;
    int _generation = 0;
    BodyKey _shownBody;
    std::optional<bool> _filtersInline;
    QStringList _segLabels;
    TitleBar *_titleBar;
    QWidget *_column;
    QGridLayout *_filters;
    TerminalFieldRow *_search;
    QAction *_searchIcon;
    QScrollArea *_segScroll;
    TerminalSeg *_seg = nullptr;
    PullRefreshArea *_scroll;
};

} // namespace orvo
