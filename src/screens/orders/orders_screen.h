#pragma once

#include "widgets/page.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>

#include <optional>

class QAction;
class QGridLayout;
class QScrollArea;

namespace orvo {

class CsvExport;
class NarrowOrderList;
class OrdersFlow;
class OrdersTable;
class PullRefreshArea;
class SavedDataNotice;
class TerminalButton;
class TerminalFieldRow;
class TerminalSeg;

// The user's orders, 20 a page, with a search over reference and IMEI and a filter by status:
// a table on wide windows, cards on narrow ones. Choosing an order stacks its detail on top.
// Orders whose result the user has not opened are marked, and "Mark all as seen" clears them.
class OrdersScreen : public Page {
    Q_OBJECT

public:
    explicit OrdersScreen(QWidget *parent = nullptr);

    void render() override;

    const OrdersFlow &flow() const { return *_flow; }
    TerminalFieldRow *searchField() const { return _search; }
    PullRefreshArea *body() const { return _scroll; }
    SavedDataNotice *savedNotice() const { return _notice; }
    const CsvExport &csvExport() const { return *_export; }
    TerminalButton *markAllSeenButton() const { return _markAllSeen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void restyle() override;
    void retranslate() override;

private:
    // What the body shows; it is built again only when this changes.
    struct BodyKey {
        int content = -1;
        bool desktop = false;
        int orders = 0;
        int generation = 0;
        bool operator==(const BodyKey &) const = default;
    };

    QCoro::Task<> _refresh();
    void _clearSearch();
    void _changePage(int page);
    void _openOrder(qint64 id);
    void _renderFilters(bool desktop);
    void _renderBody(bool desktop);
    void _renderUnseen();
    QWidget *_buildDesktopBody();
    QWidget *_buildMobileBody();

    OrdersFlow *_flow;
    // Grows with every change of theme or texts: the body is built again in the new ones.
    int _generation = 0;
    BodyKey _shownBody;
    std::optional<bool> _filtersInline;
    QStringList _segLabels;
    QWidget *_column;
    QGridLayout *_filters;
    TerminalFieldRow *_search;
    QAction *_searchIcon;
    QScrollArea *_segScroll;
    TerminalSeg *_seg = nullptr;
    PullRefreshArea *_scroll;
    SavedDataNotice *_notice;
    CsvExport *_export;
    TerminalButton *_markAllSeen;
    // The list shown now, one of the two; the marks follow the watch without building it again.
    QPointer<OrdersTable> _table;
    QPointer<NarrowOrderList> _cards;
};

} // namespace orvo
