/*
 * Checks what the app keeps when a server reply breaks off partway. Each test puts good data in
 * place first, through a complete reply or a pre-filled store, then scripts a cut-off reply and
 * asks again, so whatever is left can only come from before. One test body drives three unrelated
 * screens through type-erased accessors, while its data rows supply the path and the page. The app
 * state and server are built anew for each row and torn down in reverse order.
 */
#include "app/route_table.h"
#include "coro_wait.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "context/orvo_app_state.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_screen.h"
#include "screens/wallet/wallet_screen.h"
#include "widgets/pull_refresh_area.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace orvo;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// A list screen as the user sees it: how many entries it shows and where a refresh is asked for.
struct ListScreen {
    std::function<std::unique_ptr<QWidget>()> open;
    // The widget passed here and to refreshArea must come from this object's own open(), because
    // both cast it back to the concrete screen.
    std::function<int(QWidget &)> shown;
    std::function<PullRefreshArea *(QWidget &)> refreshArea;
};

// Hides the screen type behind QWidget so that different screens fit one test column. The
// static_cast is unchecked: a widget of another type would be undefined behaviour. The accessors
// are captured by value, so they outlive this call.
template <typename Screen>
ListScreen listScreen(std::function<int(Screen &)> shown,
                      std::function<PullRefreshArea *(Screen &)> refreshArea) {
    return {[] { return std::unique_ptr<QWidget>(new Screen); },
            [shown](QWidget &screen) { return shown(static_cast<Screen &>(screen)); },
            [refreshArea](QWidget &screen) { return refreshArea(static_cast<Screen &>(screen)); }};
}

} // namespace

// Lets a ListScreen travel in a QVariant, which addColumn and QFETCH rely on. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ListScreen)

// A connection that breaks after the server's status line: the screens keep what they showed and
// the cached server strings stay as they were.
class CutRepliesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        test::startSessionOn(*_server);
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
    }

    void cleanup() {
        _state.reset();
        // Objects given to deleteLater() wait for an event loop, and none runs here. Flushing them
        // now destroys them while the server still exists and keeps them out of the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _server.reset();
    }

    void refreshCutShortKeepsTheList_data() {
        QTest::addColumn<ListScreen>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("page");
        // Each row's page holds two entries and declares one page in total, so a full load shows
        // exactly 2.
        QTest::newRow("orders") << listScreen<OrdersScreen>(
                                       [](OrdersScreen &screen) {
                                           return int(screen.flow().orders().size());
                                       },
                                       [](OrdersScreen &screen) { return screen.body(); })
                                << "/mobile/v1/orders"
                                << QByteArray(R"({"items":[)"
                                              R"({"id":1,"reference_id":"R-1","status":"pending"},)"
                                              R"({"id":2,"reference_id":"R-2","status":"pending"})"
                                              R"(],"total_pages":1})");
        QTest::newRow("catalogue")
            << listScreen<ServicesScreen>(
                   [](ServicesScreen &screen) { return int(screen.flow().services().size()); },
                   [](ServicesScreen &screen) { return screen.collection(); })
            << "/mobile/v1/services"
            << QByteArray(R"({"items":[{"id":1,"name":"A","price":2.5},)"
                          R"({"id":2,"name":"B","price":3}],)"
                          R"("total_pages":1})");
        QTest::newRow("transactions")
            << listScreen<WalletScreen>(
                   [](WalletScreen &screen) { return int(screen.txCards().size()); },
                   [](WalletScreen &screen) { return screen.scrollArea(); })
            << "/mobile/v1/wallet/transactions"
            << QByteArray(R"({"items":[)"
                          R"({"id":1,"amount":5,"currency":"USD","balance_after":5,)"
                          R"("transaction_type":"deposit"},)"
                          R"({"id":2,"amount":-2,"currency":"USD","balance_after":3,)"
                          R"("transaction_type":"order"})"
                          R"(],"total_pages":1})");
    }
    void refreshCutShortKeepsTheList() {
        QFETCH(ListScreen, screen);
        QFETCH(QString, path);
        QFETCH(QByteArray, page);
        _server->on("GET", path, ScriptedReply::json(200, page));
        const std::unique_ptr<QWidget> shown = screen.open();
        shown->resize(420, 860);
        shown->show();
        // The full reply has to be on screen before the script changes; otherwise the final count
        // of 2 would not prove that entries were kept.
        QTRY_COMPARE(screen.shown(*shown), 2);

        _server->on("GET", path, ScriptedReply::cutShort(200, page));
        PullRefreshArea *area = screen.refreshArea(*shown);
        area->triggerRefresh();
        // The first load made one request, so the second is the refresh. The test accepts more
        // than two, so a repeated request does not fail it.
        QTRY_VERIFY(_server->requestCount(path) >= 2);
        // A request is counted before its reply has been dealt with. Waiting for the indicator to
        // stop makes sure the broken reply was handled before the entries are counted.
        QTRY_VERIFY(!area->refreshing());
        QCOMPARE(screen.shown(*shown), 2);
    }

    void stringsCutShortLeaveTheCacheAlone() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        // Taken before the move below. Moving a unique_ptr leaves the object where it is, so the
        // reference stays good while the session holds the store.
        MemoryPreferencesStore &stored = *prefs;
        SessionManager session(std::move(prefs), std::make_unique<MemorySecureStore>());
        const QString cached = QStringLiteral(R"({"common.retry":"Cached retry"})");
        stored.setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        stored.setValue(QStringLiteral("translations_en"), cached);
        ApiService api;
        LocaleManager locale(session, [&api](QString code) { return api.getTranslations(code); });
        // The cached strings are stored before this call so that they are there when the manager
        // starts up.
        locale.init();
        _server->on("GET", QStringLiteral("/mobile/v1/i18n/en"),
                    ScriptedReply::cutShort(200, R"({"strings":{"common.retry":"Server retry"}})"));

        test::await(locale.fetchAndCacheStrings(QStringLiteral("en")));
        QCOMPARE(stored.value(QStringLiteral("translations_en")).toString(), cached);
        // The second key for this locale must stay absent too: a broken reply may not leave a
        // trace of a fetch that brought no strings.
        QVERIFY(!stored.values().contains(QStringLiteral("translations_ts_en")));
        // Stored text and served text are checked separately, since a reply read halfway could
        // change one without the other.
        QCOMPARE(locale.translate(QStringLiteral("common.retry")), QStringLiteral("Cached retry"));
    }
};

QTEST_MAIN(CutRepliesTest)
#include "tst_cut_replies.moc"
