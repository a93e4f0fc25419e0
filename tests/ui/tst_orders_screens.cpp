/*
 * Drives the orders list and the order detail screen against a scripted local server, with
 * in-memory stores and a recording clipboard. A test scripts the replies, shows a screen at a
 * chosen size, waits for the load and then checks both the requests the server received and what
 * the screen shows. A window 1280 wide gets the table and one 420 wide gets the cards, so the size
 * picks the layout under test. Requests and replies travel through the event loop, hence the QTRY
 * checks after a load starts, while plain checks cover what must hold at once.
 */
#include "app/route_table.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "label_copy.h"
#include "recording_clipboard.h"
#include "screens/order_detail/order_detail_panel.h"
#include "screens/order_detail/order_detail_screen.h"
#include "screens/orders/narrow_order_list.h"
#include "screens/orders/order_card_mobile.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/orders/orders_table.h"
#include "screens/orders/unseen_dot.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/elided_value_label.h"
#include "widgets/html_view.h"
#include "widgets/icon_button.h"
#include "widgets/notice.h"
#include "widgets/pagination_controls.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/title_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::RecordingClipboard;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// Path of the list request. A single order is served at this path followed by "/" and its id.
const QString kOrders = QStringLiteral("/mobile/v1/orders");

// One order as the server sends it. There is no IMEI or result code in it, and tests add or remove
// fields to reach other cases.
QJsonObject order(int id, const QString &reference) {
    return {{"id", id},
            {"reference_id", reference},
            {"service_name", "Unlock"},
            {"status", "pending"},
            {"price", 12.5},
            {"currency", "USD"},
            {"created_at", "2024-05-01T10:20:30Z"}};
}

// A page of orders whose references are `prefix` followed by 1, 2, ...
ScriptedReply page(const QString &prefix, int count, int totalPages, int delayMs = 0) {
    // Ids run from 1 to count whatever page is asked for, so page("A-", 3, 4) holds A-1 to A-3 and
    // claims four pages in total. The scripted reply ignores the requested page number; tests read
    // that from the recorded request.
    QJsonArray items;
    for (int i = 1; i <= count; ++i)
        items.append(order(i, prefix + QString::number(i)));
    ScriptedReply reply = ScriptedReply::json(
        200, QJsonDocument(QJsonObject{{"items", items}, {"total_pages", totalPages}}).toJson());
    reply.delayMs = delayMs;
    return reply;
}

// Long enough to be cut in both the table and the cards, which the copy test depends on.
const QString kLongReference =
    QStringLiteral("ORV-100002-REPLACEMENT-BATCH-NORTHERN-RESELLER-0001");

// References held by the flow, not the text on screen, so shortening a label does not affect the
// comparison.
QStringList referencesOf(const OrdersScreen &screen) {
    QStringList references;
    for (const OrderItem &item : screen.flow().orders())
        references << item.reference_id;
    return references;
}

// The list requests only: the root state also fetches strings and site settings.
QList<orvo::test::RecordedRequest> listRequests(const ScriptedServer &server) {
    return server.requestsTo(kOrders);
}

// The ids of the listed orders that carry the unseen mark, in list order.
QList<qint64> markedOrders(const OrdersScreen &screen) {
    // Entries are matched to orders by position: row or card i is taken to stand for order i. That
    // holds for the cards while they are created in list order, starting from the first order.
    QList<qint64> marked;
    const QList<OrderItem> &orders = screen.flow().orders();
    QList<QWidget *> entries;
    if (auto *table = screen.findChild<OrdersTable *>())
        for (int i = 0; i < table->rowCount(); ++i)
            entries.append(table->row(i));
    else if (auto *list = screen.findChild<NarrowOrderList *>())
        for (auto *card : list->findChildren<OrderCardMobile *>())
            entries.append(card);
    for (int i = 0; i < entries.size(); ++i) {
        // isVisibleTo asks whether the dot would show if the screen did, so the answer does not
        // depend on the window being mapped.
        const auto *dot = entries.at(i)->findChild<UnseenDot *>();
        if (dot && dot->isVisibleTo(&screen)) marked.append(orders.at(i).id);
    }
    return marked;
}

// Clicks the middle of a segment, as a user would. Index 0 lifts the filter and index 4 is
// "rejected".
void chooseStatus(OrdersScreen &screen, int index) {
    auto *seg = screen.findChild<TerminalSeg *>();
    QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(index).center().toPoint());
}

} // namespace

class OrdersScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { orvo::test::prepareWidgetTests(); }
    void init();
    void cleanup();

    void statusFilterSendsItsKeyFromPageOne();
    void typedSearchCountsOnPageChange();
    void supersededReplyIsDropped();
    void narrowListMakesCardsAsTheyComeIntoView();
    void pullToRefreshKeepsTheListWhileItReloads();
    void rowOpensTheOrder();
    void orderWithoutImeiAndASinglePage();
    void detailIsNotFoundOnAnyFailure_data();
    void detailIsNotFoundOnAnyFailure();
    void detailRowsFollowTheOrder();
    void copyPutsTheCleanedResultOnTheClipboard();
    void detailBackArrow_data();
    void detailBackArrow();
    void copyingGivesTheWholeReference_data();
    void copyingGivesTheWholeReference();
    void unseenResultsAreMarkedAndClearedTogether_data();
    void unseenResultsAreMarkedAndClearedTogether();

private:
    // Members are destroyed in reverse order, so the state would go before the server even without
    // cleanup.
    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    // Not owned: the object is handed to Clipboard::install, and this pointer is kept to read what
    // was copied.
    RecordingClipboard *_clipboard = nullptr;
};

// The stores, the server address and the clipboard are put in place before the state exists,
// because the root state sends requests of its own once it starts. Setting the address later would
// let those requests go elsewhere.
void OrdersScreensTest::init() {
    _server = std::make_unique<ScriptedServer>();
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    ApiClient::instance().clearToken();
    auto clipboard = std::make_unique<RecordingClipboard>();
    // The pointer has to be taken before the move below, which leaves the unique_ptr empty.
    _clipboard = clipboard.get();
    Clipboard::install(std::move(clipboard));
    _state = std::make_unique<OrvoAppState>();
    _state->initialize(registerRoutes);
}

// The state goes first, then whatever was queued with deleteLater, and the server last, so objects
// that may still have requests open are gone before the server they talk to.
void OrdersScreensTest::cleanup() {
    _state.reset();
    // A null receiver means objects of any kind; without this call, deferred deletions could
    // linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _server.reset();
}

// Going to page two first is what gives the page check meaning: a filter that kept the current
// page would ask for page 2 of the rejected orders instead of page 1.
void OrdersScreensTest::statusFilterSendsItsKeyFromPageOne() {
    _server->on("GET", kOrders, page(QStringLiteral("A-"), 3, 4));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(!screen.flow().isLoading());
    QVERIFY(
        !listRequests(*_server).constLast().query.hasQueryItem(QStringLiteral("status_filter")));

    screen.findChild<PaginationControls *>()->nextButton()->click();
    QTRY_COMPARE(listRequests(*_server).constLast().query.queryItemValue(QStringLiteral("page")),
                 QStringLiteral("2"));
    // The page change has to finish before the filter is touched, so that the next request comes
    // from the filter alone.
    QTRY_VERIFY(!screen.flow().isLoading());

    chooseStatus(screen, 4);
    QTRY_COMPARE(
        listRequests(*_server).constLast().query.queryItemValue(QStringLiteral("status_filter")),
        QStringLiteral("rejected"));
    QCOMPARE(listRequests(*_server).constLast().query.queryItemValue(QStringLiteral("page")),
             QStringLiteral("1"));
    QCOMPARE(screen.flow().currentPage(), 1);
    QTRY_VERIFY(!screen.flow().isLoading());

    // The last recorded request still carries "rejected" until the new one arrives, so the count
    // is awaited before the query is read. The exact count also shows that one click makes one
    // request.
    const int before = listRequests(*_server).size();
    chooseStatus(screen, 0);
    QTRY_COMPARE(listRequests(*_server).size(), before + 1);
    QVERIFY(
        !listRequests(*_server).constLast().query.hasQueryItem(QStringLiteral("status_filter")));
    QCOMPARE(screen.flow().statusFilter(), std::nullopt);
}

// Text in the search field takes effect with the next load, even when that load was started by the
// pager and not by submitting the search.
void OrdersScreensTest::typedSearchCountsOnPageChange() {
    _server->on("GET", kOrders, page(QStringLiteral("A-"), 2, 3));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(!screen.flow().isLoading());
    QVERIFY(!listRequests(*_server).constLast().query.hasQueryItem(QStringLiteral("search")));

    // Typed, never submitted.
    screen.searchField()->editor()->setText(QStringLiteral("ORV-7"));
    // Checked without waiting: the one request so far is the first load.
    QCOMPARE(listRequests(*_server).size(), 1);
    screen.findChild<PaginationControls *>()->nextButton()->click();
    QTRY_COMPARE(listRequests(*_server).size(), 2);
    QCOMPARE(listRequests(*_server).constLast().query.queryItemValue(QStringLiteral("search")),
             QStringLiteral("ORV-7"));
    // Picking up the new search text here does not send the user back to page one; the page asked
    // for is kept.
    QCOMPARE(listRequests(*_server).constLast().query.queryItemValue(QStringLiteral("page")),
             QStringLiteral("2"));
}

void OrdersScreensTest::supersededReplyIsDropped() {
    // The first page answers late, after the user has already searched.
    _server->on("GET", kOrders, page(QStringLiteral("OLD-"), 2, 2, 300));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    // The first request must have reached the server before the script is changed below, or it
    // would be answered with the NEW page and no late reply would exist.
    QTRY_COMPARE(listRequests(*_server).size(), 1);
    _server->on("GET", kOrders, page(QStringLiteral("NEW-"), 1, 2));
    // While page one is still on its way, a search starts a newer load.
    screen.searchField()->editor()->setText(QStringLiteral("NEW"));
    QTest::keyClick(screen.searchField()->editor(), Qt::Key_Return);
    // Two requests are now on record, with the older one still held back by its 300 ms delay.
    QTRY_COMPARE(listRequests(*_server).size(), 2);
    QTRY_COMPARE(referencesOf(screen), QStringList{QStringLiteral("NEW-1")});
    QVERIFY(!screen.flow().isLoading());

    // A later, slower request on the same server: by its answer the old page has come too.
    ScriptedReply barrier = ScriptedReply::json(404, "{}");
    // The old page is due 300 ms after its request. This request starts later and takes 700 ms, so
    // its answer comes well after the old page, and the final check cannot pass merely by looking
    // too early.
    barrier.delayMs = 700;
    _server->on("GET", QStringLiteral("/mobile/v1/orders/99"), barrier);
    ApiService api;
    // The 404 surfaces as an ApiException. Waiting for it gives the old reply time to be delivered
    // to the screen.
    QVERIFY_THROWS_EXCEPTION(ApiException, orvo::test::await(api.getOrder(99)));
    QCOMPARE(referencesOf(screen), QStringList{QStringLiteral("NEW-1")});
}

// With 20 orders in a window 600 high, some cards are made at first and the rest as scrolling
// brings them near. The pager is missing until the last card exists, since it belongs below them.
void OrdersScreensTest::narrowListMakesCardsAsTheyComeIntoView() {
    _server->on("GET", kOrders, page(QStringLiteral("A-"), 20, 2));
    OrdersScreen screen;
    screen.resize(420, 600);
    screen.show();
    QTRY_VERIFY(screen.findChild<NarrowOrderList *>());
    auto *list = screen.findChild<NarrowOrderList *>();
    QVERIFY(list->builtCount() > 0);
    QVERIFY(list->builtCount() < 20);
    QVERIFY(!list->findChild<PaginationControls *>());

    QScrollBar *bar = screen.body()->verticalScrollBar();
    // New cards make the content taller, so the maximum found in one round is no longer the end in
    // the next. Events are processed first to let the layout update the range, and the limit of 40
    // rounds makes a stuck list fail the check below instead of hanging.
    for (int guard = 0; guard < 40 && list->builtCount() < 20; ++guard) {
        QApplication::processEvents();
        bar->setValue(bar->maximum());
    }
    QCOMPARE(list->builtCount(), 20);
    QTRY_VERIFY(list->findChild<PaginationControls *>());
    QCOMPARE(list->findChild<PaginationControls *>()->indicatorText(), QStringLiteral("1 / 2"));
}

// A refresh keeps the old cards on screen until the answer comes, unlike a first load, which may
// show a skeleton.
void OrdersScreensTest::pullToRefreshKeepsTheListWhileItReloads() {
    _server->on("GET", kOrders, page(QStringLiteral("A-"), 2, 1));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(!screen.flow().isLoading());
    // Wide windows have no pull-to-refresh, and F5 does nothing there either.
    screen.body()->triggerRefresh();
    QCOMPARE(listRequests(*_server).size(), 1);

    // Narrowing the live window swaps the table for cards, and with them pull-to-refresh becomes
    // available.
    screen.resize(420, 800);
    QTRY_VERIFY(screen.findChild<NarrowOrderList *>());
    // The 200 ms delay keeps the reload under way while the next checks look at the screen.
    _server->on("GET", kOrders, page(QStringLiteral("B-"), 1, 1, 200));
    screen.body()->triggerRefresh();
    QVERIFY(screen.flow().isRefreshing());
    QVERIFY(screen.findChild<NarrowOrderList *>());
    QVERIFY(!screen.findChild<ListScreenSkeleton *>());
    QTRY_COMPARE(referencesOf(screen), QStringList{QStringLiteral("B-1")});
    QVERIFY(!screen.flow().isRefreshing());
    // The pull area has its own refreshing state, which must end along with the flow's.
    QVERIFY(!screen.body()->refreshing());
}

void OrdersScreensTest::rowOpensTheOrder() {
    _server->on("GET", kOrders, page(QStringLiteral("A-"), 2, 1));
    // The row navigates through the state's router, so the router is given the list as its
    // starting location. The screen itself is built by hand and not by the route.
    _state->router().go(QStringLiteral("/orders"));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(screen.findChild<OrdersTable *>());
    // With a single page the table layout keeps the pager as a hidden widget, so it is found but
    // not visible.
    QVERIFY(!screen.findChild<PaginationControls *>()->isVisible());
    // Rows count from 0 and ids from 1, so row 1 is order 2, which gives the "/order/2" expected
    // below.
    QWidget *row = screen.findChild<OrdersTable *>()->row(1);
    // The status cell: no text there, so the click is the row's own.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() * 23 / 36, row->height() / 2));
    QCOMPARE(_state->router().location(), QStringLiteral("/order/2"));
}

// The reply leaves out total_pages as well as the currency, and the list must cope with both.
void OrdersScreensTest::orderWithoutImeiAndASinglePage() {
    QJsonObject bare = order(3, QStringLiteral("ORV-3"));
    bare.remove(QStringLiteral("currency"));
    _server->on(
        "GET", kOrders,
        ScriptedReply::json(200, QJsonDocument(QJsonObject{{"items", QJsonArray{bare}}}).toJson()));
    OrdersScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(screen.findChild<OrdersTable *>());
    QStringList cells;
    for (auto *cell : screen.findChild<OrdersTable *>()->row(0)->findChildren<ElidedValueLabel *>())
        cells << cell->value();
    // The missing IMEI becomes "-", the time loses its seconds, and 12.5 is shown with two
    // decimals and no currency. The status is absent here because its cell is not an
    // ElidedValueLabel.
    QCOMPARE(cells, (QStringList{"ORV-3", "Unlock", "-", "2024-05-01 10:20", "12.50"}));

    screen.resize(420, 800);
    QTRY_VERIFY(screen.findChild<NarrowOrderList *>());
    auto *list = screen.findChild<NarrowOrderList *>();
    QCOMPARE(list->builtCount(), 1);
    // The narrow list creates no pager at all for a single page, so the check is for absence and
    // not for visibility.
    QVERIFY(!list->findChild<PaginationControls *>());
    for (auto *label : list->findChildren<QLabel *>())
        QVERIFY(label->text() != MaterialIcon::glyph(QStringLiteral("push_pin")));
}

// Whatever goes wrong, the user reads the same text; neither the server's own message nor the
// status code is shown.
void OrdersScreensTest::detailIsNotFoundOnAnyFailure_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("unknown order") << 404 << QByteArray("{\"detail\":\"Order not found\"}");
    QTest::newRow("refused") << 403 << QByteArray("{\"detail\":\"Forbidden\"}");
    QTest::newRow("server error") << 500 << QByteArray("oops");
    // The request succeeds but the order has just an id. The orders that load in the other detail
    // tests all carry a status too.
    QTest::newRow("malformed order") << 200 << QByteArray("{\"id\":7}");
}

void OrdersScreensTest::detailIsNotFoundOnAnyFailure() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    _server->on("GET", QStringLiteral("/mobile/v1/orders/7"), ScriptedReply::json(status, body));
    OrderDetailScreen screen(7);
    screen.show();
    QTRY_VERIFY(!screen.state().isLoading);
    QCOMPARE(screen.notFoundText(), QStringLiteral("Order not found"));
    QVERIFY(!screen.panel());
}

// Fields the server leaves out either fall back to a value, as the quantity does to 1, or lose
// their row, as the IMEI does.
void OrdersScreensTest::detailRowsFollowTheOrder() {
    const QJsonObject reply{{"id", 7},
                            {"reference_id", "ORV-7"},
                            {"status", "IN_PROGRESS"},
                            {"price", 5},
                            {"currency", "EUR"},
                            {"created_at", "2024-05-01T10:00:00Z"},
                            {"completed_at", "2024-05-01T12:05:59Z"}};
    _server->on("GET", QStringLiteral("/mobile/v1/orders/7"),
                ScriptedReply::json(200, QJsonDocument(reply).toJson()));
    OrderDetailScreen screen(7);
    screen.show();
    QTRY_VERIFY(screen.panel());
    const auto rows = screen.panel()->rows();
    // The placeholder text tells a row that is absent from one that is there but empty.
    const auto value = [&rows](const QString &label) {
        for (const auto &[name, shown] : rows)
            if (name == label) return shown;
        return QStringLiteral("(no row)");
    };
    QCOMPARE(value(QStringLiteral("Quantity")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("Price")), QStringLiteral("$5.00 EUR"));
    QCOMPARE(value(QStringLiteral("IMEI")), QStringLiteral("(no row)"));
    QCOMPARE(value(QStringLiteral("Completed")), QStringLiteral("2024-05-01 12:05:59"));
    // From 10:00:00 to 12:05:59 is 2 h 5 min 59 s; the seconds are dropped, not rounded up to 6
    // minutes.
    QCOMPARE(screen.panel()->completedTag(), QStringLiteral("2h 5m"));
    // The reply has no code, so there is no result to copy and no button for it.
    QVERIFY(!screen.panel()->copyButton());
}

void OrdersScreensTest::copyPutsTheCleanedResultOnTheClipboard() {
    // Covers each step of the cleaning: tags vanish without leaving a space or line break, so 1234
    // and 5678 join up, &amp; becomes &, and the outer spaces are trimmed.
    const QJsonObject reply{
        {"id", 7}, {"status", "completed"}, {"code", " <b>1234</b><br/>5678 &amp; co "}};
    _server->on("GET", QStringLiteral("/mobile/v1/orders/7"),
                ScriptedReply::json(200, QJsonDocument(reply).toJson()));
    // The screen is placed in a window of its own because the notice is looked for through the
    // window, not inside the screen.
    QWidget window;
    window.resize(420, 860);
    auto *screen = new OrderDetailScreen(7, &window);
    screen->resize(420, 860);
    window.show();
    QTRY_VERIFY(screen->panel());
    QVERIFY(screen->panel()->resultView()->toPlainText().contains(QStringLiteral("5678 & co")));
    screen->panel()->copyButton()->click();
    QCOMPARE(_clipboard->copied, QStringList{QStringLiteral("12345678 & co")});
    auto *notice = window.findChild<Notice *>();
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Copy"));
}

void OrdersScreensTest::detailBackArrow_data() {
    QTest::addColumn<QStringList>("stack");
    QTest::addColumn<QString>("landing");
    QTest::newRow("stacked on the home screen") << QStringList{"/home", "/order/7"} << "/home";
    QTest::newRow("stacked on the orders list") << QStringList{"/orders", "/order/7"} << "/orders";
    // With nothing underneath to return to, the arrow falls back to the orders list.
    QTest::newRow("the only page") << QStringList{"/order/7"} << "/orders";
}

void OrdersScreensTest::detailBackArrow() {
    QFETCH(QStringList, stack);
    QFETCH(QString, landing);
    _server->on(
        "GET", QStringLiteral("/mobile/v1/orders/7"),
        ScriptedReply::json(200, QJsonDocument(order(7, QStringLiteral("ORV-7"))).toJson()));
    Router &router = _state->router();
    // The first location is set with go and the rest are pushed on top. takeFirst shortens the
    // local copy, so for a one-entry stack the loop does not run.
    router.go(stack.takeFirst());
    for (const QString &location : stack)
        router.push(location);
    OrderDetailScreen screen(7);
    screen.show();
    QTRY_VERIFY(screen.panel());
    screen.titleBar()->backButton()->click();
    QCOMPARE(router.location(), landing);
}

// The list shortens a long reference with "…" and the detail wraps it; selecting it and copying,
// by the keyboard or by the context menu, gives the reference as the server sent it.
void OrdersScreensTest::copyingGivesTheWholeReference_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("table, keyboard") << "table" << false;
    QTest::newRow("table, menu") << "table" << true;
    QTest::newRow("card, keyboard") << "card" << false;
    QTest::newRow("card, menu") << "card" << true;
    QTest::newRow("detail, keyboard") << "detail" << false;
    QTest::newRow("detail, menu") << "detail" << true;
}

// The same order is served by both the list and the detail address, so one expected text fits all
// six rows.
void OrdersScreensTest::copyingGivesTheWholeReference() {
    QFETCH(QString, where);
    QFETCH(bool, fromMenu);
    const QJsonObject item = order(7, kLongReference);
    _server->on(
        "GET", kOrders,
        ScriptedReply::json(
            200,
            QJsonDocument(QJsonObject{{"items", QJsonArray{item}}, {"total_pages", 1}}).toJson()));
    _server->on("GET", QStringLiteral("/mobile/v1/orders/7"),
                ScriptedReply::json(200, QJsonDocument(item).toJson()));
    // Owns whichever screen is built, while the typed pointers in the branches give access to what
    // QWidget lacks.
    std::unique_ptr<QWidget> screen;
    if (where == QStringLiteral("detail")) {
        auto *detail = new OrderDetailScreen(7);
        screen.reset(detail);
        detail->resize(420, 860);
        detail->show();
        QTRY_VERIFY(detail->panel());
    } else {
        auto *list = new OrdersScreen;
        screen.reset(list);
        list->resize(where == QStringLiteral("table") ? QSize(1280, 800) : QSize(420, 800));
        list->show();
        QTRY_VERIFY(!list->flow().orders().isEmpty());
    }
    // Key presses go to the focused widget of the active window, so copying by keyboard needs the
    // window active first.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QLabel *label = nullptr;
    // The assignment inside the check is deliberate: the lookup is repeated until the label
    // appears, and the one found is kept for the lines below.
    QTRY_VERIFY((label = orvo::test::labelShowing(screen.get(), kLongReference)));
    // The label has to end in the ellipsis in the table and the cards and must not in the detail.
    // This proves the text really was shortened before the copy is compared with the full
    // reference.
    QCOMPARE(label->text().endsWith(QChar(0x2026)), where != QStringLiteral("detail"));
    QVERIFY(orvo::test::copyAllOf(label, fromMenu));
    QCOMPARE(_clipboard->copied, QStringList{kLongReference});
}

void OrdersScreensTest::unseenResultsAreMarkedAndClearedTogether_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("table") << QSize(1280, 800);
    QTest::newRow("cards") << QSize(420, 800);
}

// The marks and the button follow the watch's unseen results, the badge's count, without the
// list being loaded again.
void OrdersScreensTest::unseenResultsAreMarkedAndClearedTogether() {
    QFETCH(QSize, size);
    OrderWatch &watch = _state->orderWatch();
    // The account is set before any order is taught to the watch, so the results counted below
    // belong to it.
    watch.setAccount(QStringLiteral("account-a"));
    // Nothing reaches the desktop; the marks follow the results all the same.
    watch.setSettings({.notify = false, .intervalMinutes = 1});
    QJsonArray items;
    // The watch first learns all three orders as pending, then the server lists 1 and 2 as
    // completed and leaves 3 pending. A result counts as unseen because the status changed from
    // one already known.
    for (int id = 1; id <= 3; ++id) {
        OrderItem known;
        known.id = id;
        known.status = QStringLiteral("pending");
        watch.learn({known});
        QJsonObject item = order(id, QStringLiteral("ORV-%1").arg(id));
        if (id != 3) item.insert(QStringLiteral("status"), QStringLiteral("completed"));
        items.append(item);
    }
    _server->on("GET", kOrders,
                ScriptedReply::json(200, QJsonDocument(QJsonObject{{"items", items}}).toJson()));
    OrdersScreen screen;
    screen.resize(size);
    screen.show();
    QTRY_COMPARE(screen.flow().orders().size(), 3);
    // The test never hands the completed statuses to the watch itself; they come from the server's
    // reply.
    QCOMPARE(watch.unseenCount(), 2);
    QTRY_COMPARE(markedOrders(screen), (QList<qint64>{1, 2}));
    QVERIFY(screen.markAllSeenButton()->isVisibleTo(&screen));
    // Kept to show at the end that every later change of the marks happened without another list
    // request.
    const int loads = listRequests(*_server).size();

    // Opening one result's detail clears its mark alone.
    watch.markSeen(2);
    QCOMPARE(markedOrders(screen), QList<qint64>{1});
    QTest::mouseClick(screen.markAllSeenButton(), Qt::LeftButton);
    // Clearing from the list empties the watch's count as well, so the two cannot disagree.
    QCOMPARE(watch.unseenCount(), 0);
    QCOMPARE(markedOrders(screen), QList<qint64>{});
    QVERIFY(!screen.markAllSeenButton()->isVisibleTo(&screen));

    // A result arriving while the list is shown is marked at once.
    OrderItem ended = screen.flow().orders().at(2);
    ended.status = QStringLiteral("rejected");
    watch.learn({ended});
    QCOMPARE(markedOrders(screen), QList<qint64>{3});
    QVERIFY(screen.markAllSeenButton()->isVisibleTo(&screen));
    QCOMPARE(listRequests(*_server).size(), loads);
}

QTEST_MAIN(OrdersScreensTest)
#include "tst_orders_screens.moc"
