/*
 * Puts the search field, status bar, order list and title bar actions on one page and keeps them
 * in step with the order flow. User input goes to the flow, whose `changed` signal runs render();
 * resizes and changes of theme or texts run it too, so it must stay cheap to repeat. For that
 * reason the body is rebuilt only when its key differs, and the status bar only when its labels
 * do. Changes in the unseen orders take a shorter path, from the watch straight to the list shown.
 */
#include "screens/orders/orders_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "screens/csv_export.h"
#include "screens/orders/narrow_order_list.h"
#include "screens/orders/orders_export.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_style.h"
#include "screens/orders/orders_table.h"
#include "screens/screen_support.h"
#include "utils/guarded_task.h"
#include "widgets/empty_state.h"
#include "widgets/page_column.h"
#include "widgets/pagination_controls.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/saved_data_notice.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/glyph_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/widget_paint.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace orvo {
namespace {

// The values start at 0 while BodyKey::content starts at -1, so the first render can't match the
// empty key and builds a body.
enum BodyContent { ShowSkeleton = 0, ShowOrders = 1, ShowEmpty = 2 };

struct StatusOption {
    const char *key;
    const char *labelKey;
    const char *label;
};

// The filter keys as the server receives them; "__all" means no filter.
constexpr std::array<StatusOption, 5> kStatusItems{{
    {"__all", "mobile.status_all", "All"},
    {"pending", "mobile.status_pending", "Pend."},
    {"processing", "mobile.status_processing", "Proc."},
    {"completed", "mobile.status_completed", "Compl."},
    {"rejected", "mobile.status_rejected", "Rej."},
}};

} // namespace

OrdersScreen::OrdersScreen(QWidget *parent)
    : Page(parent)
    , _flow(new OrdersFlow(this))
    , _column(new QWidget)
    , _filters(new QGridLayout)
    , _segScroll(new QScrollArea)
    , _scroll(new PullRefreshArea)
    , _notice(new SavedDataNotice([this] { _flow->retry(); }))
    , _markAllSeen(
          new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm)) {
    addTitleBar();
    addStrip(_notice);
    OrderWatch &watch = OrvoAppState::of(this).orderWatch();
    _markAllSeen->setLeadingIcon(QStringLiteral("done_all"));
    _markAllSeen->setOnPressed([&watch] { watch.markAllSeen(); });
    titleBar()->addAction(_markAllSeen);
    connect(&watch, &OrderWatch::unseenCountChanged, this, &OrdersScreen::_renderUnseen);
    // What the list selects as the export starts: its status, its search and every page.
    _export = new CsvExport(this, [this] {
        return OrdersExport::job(_flow->statusFilter(), _flow->searchText(), translatorOf(this));
    });
    titleBar()->addAction(_export->button());
    TerminalFieldRowOptions search;
    search.mono = true;
    search.onChanged = [this](const QString &text) {
        _flow->setSearchText(text);
        // Typing loads nothing; this render switches the end icon between search and close as the
        // field gains or loses its text.
        render();
    };
    search.onSubmitted = [this](const QString &) { _flow->submitSearch(); };
    _search = new TerminalFieldRow(search);
    _searchIcon = _search->editor()->addAction(QIcon(), QLineEdit::TrailingPosition);
    addFindShortcut(this, _search->editor());
    connect(_searchIcon, &QAction::triggered, this, [this] {
        // With an empty field the icon shows the search glyph and a click on it does nothing.
        if (!_search->text().isEmpty()) _clearSearch();
    });

    _segScroll->setFrameShape(QFrame::NoFrame);
    // The bar inside takes focus; the strip around it is no stop of its own.
    _segScroll->setFocusPolicy(Qt::NoFocus);
    // Keeps the bar at its own width, so that it scrolls sideways in a narrow window instead of
    // being squeezed.
    _segScroll->setWidgetResizable(false);
    _segScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _segScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is fixed because _renderFilters sets it from the bar's size hint.
    _segScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    _filters->setContentsMargins(0, 0, 0, 0);
    _filters->setHorizontalSpacing(kOrders.filterGapH);
    _filters->setVerticalSpacing(kOrders.filterGapV);

    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, kOrders.columnTop, 0, 0);
    column->setSpacing(kOrders.columnGap);
    column->addLayout(_filters);
    // Tab follows the order widgets join the column: the filters before the list below them.
    _filters->addWidget(_search, 0, 0);
    _filters->addWidget(_segScroll, 1, 0, Qt::AlignLeft);
    column->addWidget(_scroll, 1);

    setBody(centredColumn(_column));

    connect(_scroll, &PullRefreshArea::refreshRequested, this, [this] { runDetached(_refresh()); });
    connect(_flow, &OrdersFlow::changed, this, &OrdersScreen::render);
    // Every widget render() touches exists by now. The flow starts last because it emits `changed`
    // at once, which renders again, with the saved orders if there are any.
    render();
    _flow->start();
}

void OrdersScreen::restyle() {
    // The orders have not changed, so without a new generation the body key would match and the
    // list would keep its old colours.
    ++_generation;
    render();
}

void OrdersScreen::retranslate() {
    // Rebuilds the body in the new texts. The status bar needs no such push, since _renderFilters
    // compares its labels.
    ++_generation;
    _export->retranslate();
    render();
}

void OrdersScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    const Breakpoint breakpoint = Responsive::of(this);
    const bool desktop = Responsive::isDesktop(breakpoint);
    paintPage(this);
    paintPage(_scroll->viewport());
    paintPage(_segScroll->viewport());

    const int padding = Responsive::contentPadding(breakpoint);
    _column->setMaximumWidth(desktop
                                 ? Responsive::contentMaxWidth(breakpoint).value_or(QWIDGETSIZE_MAX)
                                 : QWIDGETSIZE_MAX);
    // Set before _renderFilters, which subtracts these margins from the column's width to find the
    // room for the status bar.
    _column->setContentsMargins(padding, 0, padding, desktop ? padding : 0);
    titleBar()->setTitle(app.t(QStringLiteral("user.my_orders"), QStringLiteral("My Orders")));
    _search->setHint(app.t(QStringLiteral("user.search_placeholder"),
                           QStringLiteral("Search by reference or IMEI...")));
    _searchIcon->setIcon(
        glyphIcon(_search->text().isEmpty() ? QStringLiteral("search") : QStringLiteral("close"),
                  TerminalPalette::c(palette.textMuted)));
    // The end icon is read out by what it does now.
    _searchIcon->setText(_search->text().isEmpty()
                             ? app.t(QStringLiteral("mobile.search"), QStringLiteral("Search"))
                             : app.t(QStringLiteral("common.close"), QStringLiteral("Close")));
    _markAllSeen->setLabel(
        app.t(QStringLiteral("watch.mark_all_seen"), QStringLiteral("Mark all as seen")));
    _scroll->setPullEnabled(!desktop);
    showSavedCopy(_notice, _flow->saved());
    _renderFilters(desktop);
    _renderBody(desktop);
    // Comes after _renderBody, which may just have built a list that has no marks yet.
    _renderUnseen();
}

void OrdersScreen::_renderUnseen() {
    OrderWatch &watch = OrvoAppState::of(this).orderWatch();
    _markAllSeen->setVisible(watch.unseenCount() > 0);
    // The narrow list keeps this for the cards it makes later.
    const auto isUnseen = [watch = QPointer(&watch)](qint64 id) {
        return watch && watch->ledger().isUnseen(id);
    };
    // At most one of the two is set; both are null while the skeleton or the empty state is shown.
    if (_table) _table->showUnseen(isUnseen);
    if (_cards) _cards->showUnseen(isUnseen);
}

void OrdersScreen::_renderFilters(bool desktop) {
    const OrvoAppState &app = OrvoAppState::of(this);
    QStringList labels;
    QList<TerminalSegItem> items;
    for (const StatusOption &option : kStatusItems) {
        const QString label = app.t(QLatin1String(option.labelKey), QLatin1String(option.label));
        labels << label;
        items.append({QLatin1String(option.key), label});
    }
    const QString selected = _flow->statusFilter().value_or(OrdersFlow::kAllStatuses);
    // Built on the first render and again when a label changes, as after a change of language.
    // Other renders keep the bar and only update its selection.
    if (!_seg || labels != _segLabels) {
        _segLabels = labels;
        _seg = new TerminalSeg(items, selected,
                               [this](const QString &key) { _flow->chooseStatus(key); });
        // The scroll area deletes its previous widget here, so _seg must already point to the new
        // bar.
        _segScroll->setWidget(_seg);
        // A new bar would otherwise join the end of the Tab chain, after the list.
        QWidget::setTabOrder(_search->editor(), _seg);
    }
    // The selection follows the flow's filter on each render, whether or not the bar was just
    // built.
    _seg->setSelected(selected);
    const QSize seg = _seg->sizeHint();
    const int bar = _segScroll->horizontalScrollBar()->sizeHint().height();
    const QMargins margins = _column->contentsMargins();
    // With a column 360 wide and margins of 16, 328 is left. A bar 340 wide doesn't fit, so the
    // strip grows by the scroll bar's height and the scroll bar doesn't cover the options.
    const int room = _column->width() - margins.left() - margins.right();
    const bool fits = desktop || room >= seg.width();
    _segScroll->setFixedHeight(seg.height() + (fits ? 0 : bar));
    _segScroll->setMaximumWidth(seg.width());

    // An unset _filtersInline equals neither true nor false, so the first render places the
    // widgets in any case. Later ones do so only when the layout switches between wide and narrow.
    if (_filtersInline == desktop) return;
    _filtersInline = desktop;
    // Takes the widgets out of their cells only; both stay alive and keep their parent.
    _filters->removeWidget(_search);
    _filters->removeWidget(_segScroll);
    if (desktop) {
        _filters->addWidget(_search, 0, 0);
        _filters->addWidget(_segScroll, 0, 1, Qt::AlignVCenter);
        _filters->setColumnStretch(0, 1);
    } else {
        _filters->addWidget(_search, 0, 0);
        _filters->addWidget(_segScroll, 1, 0, Qt::AlignLeft);
        _filters->setColumnStretch(0, 1);
    }
}

void OrdersScreen::_renderBody(bool desktop) {
    // The skeleton shows only when there is nothing better: a pull to refresh keeps the list, and
    // so do saved orders. An empty list counts as empty only after that check.
    int content = ShowOrders;
    // Saved orders stand in for the placeholder until the live ones arrive.
    if (_flow->isLoading() && !_flow->isRefreshing() && !_flow->saved().isShown())
        content = ShowSkeleton;
    else if (_flow->orders().isEmpty())
        content = ShowEmpty;
    // When a new filter loads over live orders, content goes from 1 to 0 and back to 1 with a
    // higher version, so the body is built twice. Typing in the search leaves the key equal and
    // the list untouched.
    const BodyKey key{content, desktop, _flow->ordersVersion(), _generation};
    if (key == _shownBody) return;
    _shownBody = key;
    // Cleared before the build so that the list of the other layout can't stay set; the builders
    // set their own pointer again.
    _table = nullptr;
    _cards = nullptr;
    QWidget *body = nullptr;
    if (content == ShowSkeleton) {
        body = new ListScreenSkeleton;
    } else if (content == ShowEmpty) {
        body = new EmptyState(QStringLiteral("inbox"),
                              OrvoAppState::of(this).t(QStringLiteral("user.no_orders"),
                                                       QStringLiteral("No orders")));
    } else {
        body = desktop ? _buildDesktopBody() : _buildMobileBody();
    }
    _scroll->setWidget(body);
    paintPage(body);
    // Runs after setWidget, so the list already sits in the scroll area when it fills. For the
    // other bodies the cast gives null.
    if (auto *list = qobject_cast<NarrowOrderList *>(body)) list->fillVisible();
}

QWidget *OrdersScreen::_buildDesktopBody() {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *table =
        new OrdersTable(_flow->orders(), translatorOf(this), [this](qint64 id) { _openOrder(id); });
    _table = table;
    column->addWidget(new TerminalCard(table));
    // The page numbers are handed over once, at build time. A new reply raises ordersVersion,
    // which rebuilds the body and these controls with it.
    column->addWidget(new PaginationControls(_flow->currentPage(), _flow->totalPages(),
                                             [this](int page) { _changePage(page); }));
    column->addStretch(1);
    return body;
}

QWidget *OrdersScreen::_buildMobileBody() {
    // The narrow list takes the paging itself, while the wide body puts separate controls under
    // its table.
    NarrowOrderList::Paging paging{_flow->currentPage(), _flow->totalPages(),
                                   [this](int page) { _changePage(page); }};
    _cards = new NarrowOrderList(
        _flow->orders(), std::move(paging), translatorOf(this),
        [this](qint64 id) { _openOrder(id); }, _scroll);
    return _cards;
}

void OrdersScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The breakpoint and the room for the status bar depend on the width. The body key keeps a
    // drag of the window edge from rebuilding the list until the layout switches.
    render();
}

QCoro::Task<> OrdersScreen::_refresh() {
    co_await guarded(this, _flow->refresh());
    // Reached after a failed load too, because the flow swallows the error and finishes normally.
    _scroll->setRefreshing(false);
}

void OrdersScreen::_clearSearch() {
    // The field must be emptied here, because render() doesn't write the flow's search text back
    // into it.
    _search->setText(QString());
    _flow->clearSearch();
}

void OrdersScreen::_changePage(int page) {
    _flow->changePage(page);
}

void OrdersScreen::_openOrder(qint64 id) {
    // Order 42 opens as "/order/42".
    OrvoAppState::of(this).router().push(QStringLiteral("/order/") + QString::number(id));
}

} // namespace orvo
