/*
 * Runs the services catalogue and the home screen against a scripted HTTP server, and checks both
 * the queries they send and the widgets that result. On the services screen the search field,
 * groups, types and pager feed one CatalogueFlow, which asks for a page, and a ServiceCollection
 * builds entries from it as they are needed. The home screen loads profile and recent orders
 * together. Each screen is a local of its test and is gone before cleanup() drops the state and
 * the server, while navigation is read from the router in _state.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "platform/clipboard.h"
#include "recording_clipboard.h"
#include "screens/home/home_screen.h"
#include "screens/home/quick_tile.h"
#include "screens/home/recent_orders.h"
#include "screens/home/top_block.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/group_dropdown.h"
#include "screens/services/group_panel.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_screen.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/bottom_sheet.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/icon_button.h"
#include "widgets/pagination_controls.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal/text_selection.h"
#include "widgets/title_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::RecordingClipboard;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

const QString kServices = QStringLiteral("/mobile/v1/services");
const QString kGroups = QStringLiteral("/mobile/v1/services/groups");
const QString kProfile = QStringLiteral("/mobile/v1/profile");
const QString kOrders = QStringLiteral("/mobile/v1/orders");

// A page of services named after `prefix`, of the given types, out of `pages` pages.
QByteArray servicePage(const QString &prefix, const QStringList &types, int pages = 1) {
    // Ids count from 1 and are part of the name: prefix "Svc" with the types IMEI and SERVER gives
    // "Svc 1" and "Svc 2".
    QStringList items;
    for (int i = 0; i < types.size(); ++i)
        items << QStringLiteral(R"({"id":%1,"name":"%2 %1","service_type":"%3","price":2.5})")
                     .arg(i + 1)
                     .arg(prefix, types.at(i));
    // The page total is independent of the number of items, so one short reply can pose as the
    // first of several pages. Prefix and types must not contain place markers such as %1, because
    // the second arg() would replace them in the text already inserted.
    return QStringLiteral(R"({"items":[%1],"total_pages":%2})")
        .arg(items.join(QLatin1Char(',')))
        .arg(pages)
        .toUtf8();
}

// Keeps the parameters in the order they were sent, so a comparison checks the order as well as
// the decoded values.
QList<QPair<QString, QString>> queryOf(const test::RecordedRequest &request) {
    return request.query.queryItems(QUrl::FullyDecoded);
}

using Query = QList<QPair<QString, QString>>;

// The balance is inserted without quotes and must therefore be a valid JSON number, such as
// 1234.5.
ScriptedReply profileReply(const QString &balance, const QString &currency) {
    return ScriptedReply::json(200, QStringLiteral(R"({"id":1,"username":"ann","email":"a@b.c",)"
                                                   R"("balance":%1,"currency":"%2",)"
                                                   R"("is_active":true})")
                                        .arg(balance, currency)
                                        .toUtf8());
}

} // namespace

class CatalogueScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // The token is put both into the session store and into the API client, as after a real
        // sign-in. The sign-out test checks that it disappears from both.
        test::await(
            SessionManager::instance().saveSession(QStringLiteral("tok"), QStringLiteral("ann")));
        ApiClient::instance().setBaseUrl(_server->baseUrl());
        ApiClient::instance().setToken(QStringLiteral("tok"));
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        auto clipboard = std::make_unique<RecordingClipboard>();
        // Kept for reading what was copied; ownership passes to Clipboard::install().
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
    }

    void cleanup() {
        _state.reset();
        _server.reset();
        // Carries out the deletions still pending, so that no widget of this test lives on into
        // the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void catalogueQueriesFollowTheFilters();
    void olderReplyNeverOverwritesNewerResults();
    void failedLoadKeepsTheListAndEndsLoading();
    void narrowListBuildsEntriesAsTheyComeIntoView();
    void gridBuildsWhatIsInViewBeforeWhatIsNearIt();
    void tappingAServicePushesItsOrderForm();
    void groupSheetPicksAGroup();

    void homeShowsBalanceAndRecentOrders();
    void homeStoresNothingWhenOneCallFails();
    void homeWithoutOrdersShowsTheEmptyState();
    void homeTopBlockStacksBelow900();
    void narrowSignOutLandsOnSignInWithoutToken();
    void languageMenuChangesTheTitle();
    void homeOrderRowCopiesFromItsMenu_data();
    void homeOrderRowCopiesFromItsMenu();
    void homeBalanceCanBeSelectedAndCopied_data();
    void homeBalanceCanBeSelectedAndCopied();

private:
    // In an active window, so that the focus and keys reach it, once its first load is over.
    static void showActive(HomeScreen &screen, int width) {
        // A failed check in here leaves only this helper, so callers have to look at
        // QTest::currentTestFailed() before they go on.
        screen.resize(width, 860);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTRY_VERIFY(!screen.isLoading());
    }

    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    RecordingClipboard *_clipboard = nullptr;
};

void CatalogueScreensTest::catalogueQueriesFollowTheFilters() {
    _server->on("GET", kGroups,
                ScriptedReply::json(200, R"({"groups":[{"id":4,"name":"Apple"},)"
                                         R"({"id":7,"name":"Samsung"}]})"));
    // The same reply answers every query, so the steps below are judged by the recorded requests
    // and not by the list. Its total of 3 pages keeps the pager in use.
    _server->on("GET", kServices,
                ScriptedReply::json(200, servicePage("Svc", {"IMEI", "SERVER", "IMEI"}, 3)));
    ServicesScreen screen;
    screen.resize(1280, 800);
    screen.show();
    // Each step waits for loading to end before the next one starts, so that every action adds
    // exactly one request to the count.
    QTRY_VERIFY(!screen.flow().isLoading());
    QTRY_VERIFY(screen.findChild<GroupPanel *>());
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()),
             (Query{{"page", "1"}, {"per_page", "50"}}));

    // Submitting a search asks for page 1 with it.
    TerminalFieldRow *search = screen.searchField();
    search->editor()->setText(QStringLiteral("iphone"));
    QTest::keyClick(search->editor(), Qt::Key_Return);
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 2);
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()),
             (Query{{"page", "1"}, {"per_page", "50"}, {"search", "iphone"}}));
    QTRY_VERIFY(!screen.flow().isLoading());

    // Text typed but not submitted is not used by the other filters.
    search->editor()->setText(QStringLiteral("pixel"));
    // Stays null if no tile has this label, which the check after the loop turns into a readable
    // failure.
    GroupTile *samsung = nullptr;
    for (GroupTile *tile : screen.findChildren<GroupTile *>())
        if (tile->label() == QLatin1String("Samsung")) samsung = tile;
    QVERIFY(samsung);
    QTest::mouseClick(samsung, Qt::LeftButton);
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 3);
    // The group is added to the submitted "iphone"; the typed "pixel" must not appear.
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()),
             (Query{{"page", "1"}, {"per_page", "50"}, {"group_id", "7"}, {"search", "iphone"}}));
    QTRY_VERIFY(!screen.flow().isLoading());

    // A type from the page shown.
    TerminalSeg *types = screen.typeSelector();
    QCOMPARE(types->selected(), CatalogueFlow::kAllTypes);
    // Segment 0 stands for all types, followed by the two distinct types of the page, IMEI and
    // SERVER, so segment 2 asks for SERVER.
    QTest::mouseClick(types, Qt::LeftButton, {}, types->segmentRect(2).center().toPoint());
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 4);
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()), (Query{{"page", "1"},
                                                                    {"per_page", "50"},
                                                                    {"group_id", "7"},
                                                                    {"search", "iphone"},
                                                                    {"service_type", "SERVER"}}));
    QTRY_VERIFY(!screen.flow().isLoading());

    // Another page keeps every filter.
    QVERIFY(screen.pager()->isVisible());
    // Only the page number may change here, from 1 to 2, whereas a change of filter starts again
    // at page 1.
    screen.pager()->nextButton()->click();
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 5);
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()), (Query{{"page", "2"},
                                                                    {"per_page", "50"},
                                                                    {"group_id", "7"},
                                                                    {"search", "iphone"},
                                                                    {"service_type", "SERVER"}}));
    QTRY_VERIFY(!screen.flow().isLoading());

    // The close mark empties the field and drops the search; spaces alone are sent as typed.
    QCOMPARE(search->text(), QStringLiteral("pixel"));
    // The clear mark is the first action of the line edit. The field still reads "pixel" while
    // "iphone" is in force, and both must go; the group and the type stay.
    search->editor()->actions().first()->trigger();
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 6);
    QCOMPARE(search->text(), QString());
    QCOMPARE(
        queryOf(_server->requestsTo(kServices).last()),
        (Query{{"page", "1"}, {"per_page", "50"}, {"group_id", "7"}, {"service_type", "SERVER"}}));
    QTRY_VERIFY(!screen.flow().isLoading());
    // Two spaces are not trimmed or taken for an empty search.
    search->editor()->setText(QStringLiteral("  "));
    QTest::keyClick(search->editor(), Qt::Key_Return);
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 7);
    QCOMPARE(_server->requestsTo(kServices).last().query.queryItemValue(QStringLiteral("search"),
                                                                        QUrl::FullyDecoded),
             QStringLiteral("  "));
}

void CatalogueScreensTest::olderReplyNeverOverwritesNewerResults() {
    ScriptedReply slow = ScriptedReply::json(200, servicePage("Old", {"IMEI"}));
    // Late enough for the search below to be sent and answered while the first load is still under
    // way.
    slow.delayMs = 400;
    _server->on("GET", kServices, slow);
    ServicesScreen screen;
    screen.resize(420, 800);
    screen.show();
    // The first request must have reached the server before the script is changed, or it would get
    // the new reply too.
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 1);

    _server->on("GET", kServices, ScriptedReply::json(200, servicePage("New", {"FILE", "FILE"})));
    TerminalFieldRow *search = screen.searchField();
    search->editor()->setText(QStringLiteral("x"));
    QTest::keyClick(search->editor(), Qt::Key_Return);
    // The two lists differ in length, so the count alone tells whose reply is shown: two for
    // "New", one for "Old".
    QTRY_COMPARE(screen.flow().services().size(), 2);
    QVERIFY(!screen.flow().isLoading());

    // A request answered well after the old one has certainly been answered by then.
    ScriptedReply later = ScriptedReply::json(200, R"({"groups":[]})");
    // Sent after the first load and held for 900 ms against its 400, so the old reply is sure to
    // have been sent when this one arrives.
    later.delayMs = 900;
    _server->on("GET", kGroups, later);
    ApiService probe;
    test::await(probe.getGroups());
    QCoreApplication::processEvents();
    // Had the late reply been accepted, the list would now hold the single "Old 1".
    QCOMPARE(screen.flow().services().size(), 2);
    QCOMPARE(screen.flow().services().first().name, QStringLiteral("New 1"));
    QVERIFY(!screen.flow().isLoading());
}

void CatalogueScreensTest::failedLoadKeepsTheListAndEndsLoading() {
    _server->on("GET", kServices, ScriptedReply::json(200, servicePage("Svc", {"IMEI"}, 2)));
    ServicesScreen screen;
    screen.resize(420, 800);
    screen.show();
    QTRY_COMPARE(screen.flow().services().size(), 1);
    // Replaces the reply for the following requests; the service and the total of 2 pages already
    // loaded must survive the failure.
    _server->on("GET", kServices, ScriptedReply::json(500, R"({"detail":"down"})"));
    screen.collection()->triggerRefresh();
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 2);
    QTRY_VERIFY(!screen.flow().isLoading());
    // The refresh indicator must end on a failure as well, or it would stay on for good.
    QTRY_VERIFY(!screen.collection()->refreshing());
    QCOMPARE(screen.flow().services().size(), 1);
    QCOMPARE(screen.flow().totalPages(), 2);
    // No groups came (404): neither the column nor the drop-down.
    QVERIFY(!screen.groupSelector());
}

void CatalogueScreensTest::narrowListBuildsEntriesAsTheyComeIntoView() {
    QStringList types;
    for (int i = 0; i < 50; ++i)
        types << QStringLiteral("IMEI");
    _server->on("GET", kServices, ScriptedReply::json(200, servicePage("Svc", types, 2)));
    ServicesScreen screen;
    screen.resize(420, 860);
    screen.show();
    QTRY_COMPARE(screen.flow().services().size(), 50);
    ServiceCollection *list = screen.collection();
    QCOMPARE(list->mode(), ServiceCollection::Mode::List);
    const int first = list->builtCount();
    // The bounds are loose on purpose: something must be built, but far fewer than the 50 entries
    // received. The message gives the actual number.
    QVERIFY2(first > 0 && first < 20, qPrintable(QString::number(first)));
    // Scrolling to the end builds the rest, and the page control comes last.
    for (int i = 0; i < 60 && list->builtCount() < 50; ++i)
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // Building entries can lengthen the content and move the maximum further down, so the loop
    // jumps to the end again and again. Its limit of 60 rounds keeps it from running forever when
    // nothing more is built, and then this check fails.
    QCOMPARE(list->builtCount(), 50);
    QVERIFY(list->widget()->findChild<PaginationControls *>());
}

// A page's first frame waits only for the tiles it shows; those just below follow on their own.
void CatalogueScreensTest::gridBuildsWhatIsInViewBeforeWhatIsNearIt() {
    ServiceCollection grid;
    grid.resize(839, 640);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The factory returns plain widgets, since only the number built matters here.
    grid.setEntries(ServiceCollection::Mode::Grid, 32, 50, [](int) { return new QWidget; });
    // Taken from the viewport and not from the grid, because the columns are laid out in the width
    // left inside the frame.
    const auto geometry = ServiceCollection::gridFor(grid.viewport()->width(), 32);
    // Counts the tiles of every row whose top edge lies at or above the given bottom. With a row
    // step of, say, 200, the tops are at 32, 232, 432, 632 and 832, so a bottom of 640 takes four
    // rows. The cap at 50 covers a last row that is not full.
    const auto tilesStartingBy = [&](int bottom) {
        int rows = 0;
        while (qRound(32 + rows * (geometry.tileHeight + ServiceCollection::kSpacing)) <= bottom)
            ++rows;
        return qMin(50, rows * geometry.columns);
    };
    const int view = grid.viewport()->height();
    // Compared before the event loop runs again, so these tiles must have been built within
    // setEntries() itself.
    QCOMPARE(grid.builtCount(), tilesStartingBy(view));
    // Tiles further down, within kBuildAhead of the visible part, are built only once events are
    // processed, which the waiting macro does.
    QTRY_COMPARE(grid.builtCount(), tilesStartingBy(view + ServiceCollection::kBuildAhead));
    // Without this, a grid that built everything at once could pass when all tiles lie within
    // reach.
    QVERIFY(grid.builtCount() < 50);
}

void CatalogueScreensTest::tappingAServicePushesItsOrderForm() {
    _server->on("GET", kServices, ScriptedReply::json(200, servicePage("Svc", {"IMEI", "IMEI"})));
    // Gives the router a page to push onto, so that two pages at the end mean that the form was
    // added on top and did not replace the catalogue.
    _state->router().go(QStringLiteral("/services"));
    ServicesScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QTRY_VERIFY(screen.collection()->builtCount() == 2);
    // Entries count from 0 and service ids from 1, so entry 1 leads to "/place-order/2".
    auto *card = qobject_cast<ServiceCard *>(screen.collection()->entry(1));
    QVERIFY(card);
    card->orderButton()->click();
    QCOMPARE(_state->router().location(), QStringLiteral("/place-order/2"));
    QCOMPARE(_state->router().pages().size(), size_t(2));
}

// Without room for the group column the groups sit in a box; its sheet lists them and picking
// one loads that group's first page and names it in the box.
void CatalogueScreensTest::groupSheetPicksAGroup() {
    _server->on("GET", kGroups,
                ScriptedReply::json(200, R"({"groups":[{"id":4,"name":"Apple"},)"
                                         R"({"id":7,"name":"Samsung"}]})"));
    _server->on("GET", kServices, ScriptedReply::json(200, servicePage("Svc", {"IMEI"}, 2)));
    ServicesScreen screen;
    screen.resize(420, 800);
    screen.show();
    // The selector appears only after the groups have arrived, and at this width it must be the
    // drop-down and not the column.
    QTRY_VERIFY(qobject_cast<GroupDropdown *>(screen.groupSelector()));
    auto *box = qobject_cast<GroupDropdown *>(screen.groupSelector());
    QCOMPARE(box->shownName(), QStringLiteral("All groups"));
    box->openSheet();
    auto *sheet = screen.findChild<BottomSheet *>();
    QVERIFY(sheet);
    QStringList names;
    QAbstractButton *samsung = nullptr;
    for (QAbstractButton *row : sheet->findChildren<QAbstractButton *>()) {
        names << row->text();
        if (row->text() == QLatin1String("Samsung")) samsung = row;
    }
    // Besides the order, with "All groups" in front, this proves that the Samsung row was found,
    // so the click below cannot hit a null pointer.
    QCOMPARE(names, (QStringList{"All groups", "Apple", "Samsung"}));
    samsung->click();
    QTRY_COMPARE(_server->requestsTo(kServices).size(), 2);
    QCOMPARE(queryOf(_server->requestsTo(kServices).last()),
             (Query{{"page", "1"}, {"per_page", "50"}, {"group_id", "7"}}));
    QCOMPARE(screen.flow().selectedGroupId(), std::optional<qint64>(7));
    // The selector is fetched again because the one held in "box" may have been replaced when the
    // new page came in.
    QTRY_COMPARE(qobject_cast<GroupDropdown *>(screen.groupSelector())->shownName(),
                 QStringLiteral("Samsung"));
}

void CatalogueScreensTest::homeShowsBalanceAndRecentOrders() {
    _server->on("GET", kProfile, profileReply("1234.5", "EUR"));
    _server->on("GET", kOrders,
                ScriptedReply::json(
                    200, R"({"items":[{"id":9,"reference_id":"ORV-9","service_name":"Unlock",)"
                         R"("price":3,"status":"completed","currency":"EUR",)"
                         R"("created_at":"2026-01-02T10:11:12"}],"total_pages":1})"));
    HomeScreen screen;
    screen.resize(1280, 800);
    screen.show();
    // Loading has to begin with show(), before any event is processed, so the screen does not
    // present itself as finished with nothing in it.
    QVERIFY(screen.isLoading());
    QTRY_VERIFY(!screen.isLoading());
    QCOMPARE(queryOf(_server->requestsTo(kOrders).last()),
             (Query{{"page", "1"}, {"per_page", "5"}}));
    QVERIFY(screen.profile());
    auto *balance = screen.findChild<GradientBalanceCard *>();
    QVERIFY(balance);
    QVERIFY(balance->showsCurrency());
    // The 1234.5 from the server is split at the decimal point and filled up to two places: "1234"
    // and "50".
    QCOMPARE(balance->amount()->parts().integer, QStringLiteral("1234"));
    QCOMPARE(balance->amount()->parts().fraction, QStringLiteral("50"));
    const auto rows = screen.findChildren<OrderRow *>();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(OrderRow::priceText(screen.orders().first()), QStringLiteral("EUR 3.00"));
    // The wide layout has no sign-out in the bar and no pull-to-refresh.
    QVERIFY(!screen.logoutButton()->isVisible());

    // On the home screen the whole row acts as the link to its order.
    QTest::mouseClick(rows.first(), Qt::LeftButton);
    QCOMPARE(_state->router().location(), QStringLiteral("/order/9"));
}

void CatalogueScreensTest::homeStoresNothingWhenOneCallFails() {
    // This call succeeds, yet its balance of 80 must not be shown: the results are stored only
    // when both calls have succeeded, so the card stays at 0.
    _server->on("GET", kProfile, profileReply("80", "EUR"));
    _server->on("GET", kOrders, ScriptedReply::json(500, R"({"detail":"no"})"));
    HomeScreen screen;
    screen.resize(420, 860);
    screen.show();
    QTRY_VERIFY(!screen.isLoading());
    QVERIFY(!screen.profile());
    QCOMPARE(screen.findChild<GradientBalanceCard *>()->amount()->parts().integer,
             QStringLiteral("0"));
    QVERIFY(screen.findChild<EmptyState *>());
}

void CatalogueScreensTest::homeWithoutOrdersShowsTheEmptyState() {
    _server->on("GET", kProfile, profileReply("5", "USD"));
    _server->on("GET", kOrders, ScriptedReply::json(200, R"({"items":[]})"));
    HomeScreen screen;
    screen.resize(420, 860);
    screen.show();
    QTRY_VERIFY(!screen.isLoading());
    // An empty list counts as a success, so unlike after a failed call the profile is stored.
    QVERIFY(screen.profile());
    auto *empty = screen.findChild<EmptyState *>();
    QVERIFY(empty);
    QCOMPARE(empty->message(), QStringLiteral("No orders yet"));
    QVERIFY(screen.findChildren<OrderRow *>().isEmpty());
    // The narrow body refreshes on a pull: both calls go out again.
    QVERIFY(screen.body()->pullEnabled());
    screen.body()->triggerRefresh();
    QTRY_COMPARE(_server->requestsTo(kProfile).size(), 2);
    QTRY_VERIFY(!screen.body()->refreshing());
}

void CatalogueScreensTest::homeTopBlockStacksBelow900() {
    _server->on("GET", kProfile, profileReply("5", "USD"));
    _server->on("GET", kOrders, ScriptedReply::json(200, R"({"items":[]})"));
    HomeScreen screen;
    // The window is 900 wide, but what decides is the width left for the block, which the checks
    // below show to be under its threshold.
    screen.resize(900, 800);
    screen.show();
    QTRY_VERIFY(!screen.isLoading());
    auto *block = screen.findChild<TopBlock *>();
    QVERIFY(block);
    QTRY_VERIFY(block->width() > 0);
    QVERIFY(block->width() < TopBlock::kSideBySideFrom);
    QVERIFY(!block->isSideBySide());
    QTRY_COMPARE(block->findChildren<QuickTile *>().size(), 3);
    for (QuickTile *tile : block->findChildren<QuickTile *>())
        QVERIFY(tile->isCompact());

    // Still the same breakpoint, so the same block re-arranges itself.
    screen.resize(1100, 800);
    // The pointer from before the resize is still used, so this also relies on the block not being
    // rebuilt.
    QTRY_VERIFY(block->isSideBySide());
    // Waits for the count to settle at three, so no tile of the earlier arrangement may be left
    // over.
    QTRY_COMPARE(block->findChildren<QuickTile *>().size(), 3);
    QuickTile *services = block->findChildren<QuickTile *>().first();
    QVERIFY(!services->isCompact());
    QTest::mouseClick(services, Qt::LeftButton);
    QCOMPARE(_state->router().location(), QStringLiteral("/services"));
    // A quick tile goes to its page instead of pushing it, so only one page is on the stack.
    QCOMPARE(_state->router().pages().size(), size_t(1));
}

void CatalogueScreensTest::narrowSignOutLandsOnSignInWithoutToken() {
    _server->on("GET", kProfile, profileReply("5", "USD"));
    _server->on("GET", kOrders, ScriptedReply::json(200, R"({"items":[]})"));
    HomeScreen screen;
    screen.resize(420, 860);
    screen.show();
    QTRY_VERIFY(!screen.isLoading());
    // The narrow layout shows this button in the bar, whereas the wide one hides it.
    QVERIFY(screen.logoutButton()->isVisible());
    screen.logoutButton()->click();
    QTRY_COMPARE(_state->router().location(), QStringLiteral("/login"));
    // Both copies of the token have to be gone: the one the client sends and the one kept in the
    // store.
    QVERIFY(!ApiClient::instance().hasToken());
    QCOMPARE(test::await(SessionManager::instance().getToken()), std::nullopt);
}

void CatalogueScreensTest::languageMenuChangesTheTitle() {
    // No replies are scripted for this screen: the title does not depend on the loaded data, and
    // the test does not wait for it.
    HomeScreen screen;
    screen.resize(420, 860);
    screen.show();
    QCOMPARE(screen.titleBar()->title(), QStringLiteral("Home"));
    screen.languageButton()->click();
    auto *menu = screen.findChild<QMenu *>();
    QVERIFY(menu);
    QAction *spanish = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Español")) spanish = action;
    QVERIFY(spanish);
    spanish->trigger();
    // The title of the open screen has to change in place, without the screen being made again.
    QTRY_COMPARE(screen.titleBar()->title(), QStringLiteral("Inicio"));
    // The locale belongs to the whole process, and later tests compare English labels such as
    // "Copy reference".
    test::await(LocaleManager::instance().setLocale(QStringLiteral("en")));
    _state->updateStrings();
}

// A recent order opens on a tap, so its reference and amount are copied from a context menu,
// reached by a right click on the row and by the Menu key on whatever holds the focus.
void CatalogueScreensTest::homeOrderRowCopiesFromItsMenu_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("byKey");
    // The two widths give the two forms of an order: a row that takes the focus itself, or a card
    // around it that does.
    QTest::newRow("wide row, right click") << 1280 << false;
    QTest::newRow("wide row, Menu key") << 1280 << true;
    QTest::newRow("narrow card, right click") << 420 << false;
    QTest::newRow("narrow card, Menu key") << 420 << true;
}

void CatalogueScreensTest::homeOrderRowCopiesFromItsMenu() {
    QFETCH(int, width);
    QFETCH(bool, byKey);
    _server->on("GET", kProfile, profileReply("5", "USD"));
    _server->on("GET", kOrders,
                ScriptedReply::json(
                    200, R"({"items":[{"id":9,"reference_id":"ORV-9","service_name":"Unlock",)"
                         R"("price":3,"status":"completed","currency":"EUR"}]})"));
    HomeScreen screen;
    showActive(screen, width);
    // showActive() may have failed and returned early, in which case the rest would run on a
    // screen that is not ready.
    if (QTest::currentTestFailed()) return;
    auto *row = screen.findChild<OrderRow *>();
    QVERIFY(row);
    QWidget *target = row;
    if (byKey) {
        // The key reaches the control Tab stops at: the row itself, or the card around it.
        QWidget *control = row;
        // Climbs from the row to the nearest widget that accepts Tab focus, and relies on there
        // being one.
        while (!(control->focusPolicy() & Qt::TabFocus))
            control = control->parentWidget();
        control->setFocus(Qt::TabFocusReason);
        target = QApplication::focusWidget();
        // Fails if the control did not really get the focus, as would happen in an inactive
        // window.
        QCOMPARE(target, control);
    }
    const QString before = _state->router().location();
    const QPoint centre = target->rect().center();
    // Sent by hand with its reason set, so that the result does not depend on how a platform turns
    // a right click or the Menu key into this event.
    QContextMenuEvent event(byKey ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, centre,
                            target->mapToGlobal(centre));
    QApplication::sendEvent(target, &event);
    // The menu has to be open as soon as sendEvent() returns, which means it must be shown without
    // an event loop of its own; a blocking menu would stop the test here.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList labels;
    for (QAction *action : menu->actions())
        labels << action->text();
    QCOMPARE(labels, (QStringList{"Copy reference", "Copy amount"}));
    // Triggers the entries in menu order, so the clipboard must hold the reference first and then
    // the amount. The amount is copied as "3.00", without the currency that the row's price text
    // carries.
    for (QAction *action : menu->actions())
        action->trigger();
    // An open popup would take the input meant for other widgets, so it is closed before the test
    // goes on.
    menu->close();
    QCOMPARE(_clipboard->copied, (QStringList{"ORV-9", "3.00"}));
    // Asking for the menu did not open the order.
    QCOMPARE(_state->router().location(), before);
}

void CatalogueScreensTest::homeBalanceCanBeSelectedAndCopied_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1280;
    QTest::newRow("narrow") << 420;
}

void CatalogueScreensTest::homeBalanceCanBeSelectedAndCopied() {
    QFETCH(int, width);
    _server->on("GET", kProfile, profileReply("1234.5", "EUR"));
    _server->on("GET", kOrders, ScriptedReply::json(200, R"({"items":[]})"));
    HomeScreen screen;
    showActive(screen, width);
    if (QTest::currentTestFailed()) return;
    TerminalBigNum *amount = screen.findChild<GradientBalanceCard *>()->amount();
    // Presses just inside the left edge, on the first character. The double click must select the
    // whole amount, although it is drawn in separate parts, and not only the part that was hit.
    QTest::mouseDClick(amount, Qt::LeftButton, {}, QPoint(1, amount->height() / 2));
    QCOMPARE(amount->selection()->selectedText(), QStringLiteral("$1234.50"));
    // The key goes to the amount itself, which must do the copying without a text field's help;
    // the copied text is exactly what was selected.
    QTest::keyClick(amount, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(_clipboard->copied, QStringList{"$1234.50"});
}

// Creates the QApplication and runs the private slots in order. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(CatalogueScreensTest)
#include "tst_catalogue_screens.moc"
