/*
 * Drives start-up, routing, session handling and settings of the real application object inside
 * the test process, with a scripted HTTP server in place of a panel. Tests that need a window call
 * start(), which fills in-memory stores, restores the session and then builds and shows the app;
 * the others install stores or call helpers directly. A test then acts through the router, a
 * widget's signal or a signal of the API client and checks the location, the page stack, the frame
 * and what the stores hold. SessionManager, ApiClient, LocaleManager and Motion are shared by the
 * whole process, so what one test leaves in them is visible to the next unless it is reset.
 */
#include "coro_wait.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "app/after_first_frame.h"
#include "app/orvo_app.h"
#include "app/placeholder_page.h"
#include "app/responsive_shell.h"
#include "app/startup.h"
#include "config/theme_controller.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "l10n/fallback_strings.h"
#include "widgets/desktop_sidebar.h"
#include "widgets/notice.h"
#include "widgets/sidebar_item.h"
#include "widgets/terminal/motion.h"
#include "widgets/terminal_bottom_nav.h"

#include <QTimer>
#include <QtTest>

#include <memory>

using namespace orvo;

// The shell's pure helpers, reached the way only its tests may.
struct orvo::ResponsiveShellTestAccess {
    static int indexFromPath(const QString &location) {
        return ResponsiveShell::_indexFromPath(location);
    }
    static std::optional<QString> serverHost(const std::optional<QString> &baseUrl) {
        return ResponsiveShell::_serverHost(baseUrl);
    }
    static QString brandLabel(const std::optional<QString> &baseUrl) {
        return ResponsiveShell::_brandLabel(baseUrl);
    }
};

namespace {

// Keeps what it is given in memory, as the real store does once its file cannot be written, and
// reports every write from the moment it is told to fail.
class UnwritablePreferencesStore : public MemoryPreferencesStore {
public:
    static constexpr auto kReason = "/home/u/.config/Orvo Client/Orvo Client.conf: Read-only";

    // Stores first and reports second, so a value whose write failed still reads back. The
    // settings test depends on this when it expects "dark" after a failed write.
    void setValue(const QString &key, const QVariant &value) override {
        MemoryPreferencesStore::setValue(key, value);
        if (failing) reportWriteFailure(QString::fromLatin1(kReason));
    }

    // Starts as true, so a store handed to start() unchanged already fails on writes made before
    // the window exists.
    bool failing = true;
};

// A credential store that counts the questions it is asked: each one loads the store's library
// stack and opens an encrypted session with its service.
class CountingSecureStore : public MemorySecureStore {
public:
    // Not a coroutine itself: it counts at the call and hands on the base class's task, so a read
    // is counted even before its result is awaited.
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        return MemorySecureStore::read(std::move(key));
    }

    int reads = 0;
};

// Queues a follow-up of its first paint, as the frame's own work does.
class FollowUpWindow : public QWidget {
public:
    // Keeps a reference to the log, so the list has to be declared before the window and outlive
    // it.
    explicit FollowUpWindow(QStringList &log)
        : _log(log) {}

protected:
    // The zero timer is started inside the paint pass and fires only when control is back in the
    // event loop. The flag limits this to the first paint, so a later repaint adds nothing to the
    // log.
    void paintEvent(QPaintEvent *) override {
        if (_painted) return;
        _painted = true;
        QTimer::singleShot(0, this, [this] { _log << QStringLiteral("follow-up"); });
    }

private:
    QStringList &_log;
    bool _painted = false;
};

} // namespace

// QtTest runs init() and cleanup() around each test function and again for each row of its _data
// function, so rows do not share a server or a window. A failed check returns from the test
// function at once, which is why teardown lives in cleanup().
class TestAppShell : public QObject {
    Q_OBJECT

private:
    // Borrowed: ownership goes to installStores(). Tests that install stores without setting this
    // pointer must not read through it.
    MemoryPreferencesStore *_prefs = nullptr;
    std::unique_ptr<test::ScriptedServer> _server;
    std::unique_ptr<OrvoApp> _app;

    // Stores as a previous run left them, then the start-up steps up to the first frame.
    void start(bool withServer, bool withToken, QSize size = {1280, 800},
               std::unique_ptr<MemoryPreferencesStore> prefs =
                   std::make_unique<MemoryPreferencesStore>()) {
        // Taken before the move, which leaves prefs null.
        _prefs = prefs.get();
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        // Has to follow installStores(), so that address and token land in the new stores and not
        // in those of the previous test.
        if (withServer) SessionManager::instance().saveServerUrl(_server->baseUrl());
        // Independent of the server flag, which makes the case of a stored token without an
        // address possible.
        if (withToken)
            test::await(SessionManager::instance().saveSession(QStringLiteral("tok-1"),
                                                               QStringLiteral("alice")));
        // Runs to its end before the app is built, because the first route is chosen from the
        // restored session: with server and token the client holds "tok-1" and the app opens at
        // /home.
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        // Sized before it is shown, so the first layout already uses the width the test asked for.
        _app->resize(size);
        _app->show();
    }

    // Valid only after start(), since it dereferences _app.
    Router &router() { return _app->state().router(); }

    // Destroys at once what was handed to deleteLater() and delivers no other kind of event, so
    // checks on replaced pages and notices do not see objects that are merely waiting to go.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    // The client outlives the tests, so an address or token from the previous one is dropped here.
    // The stores are not touched; a test installs its own.
    void init() {
        _server = std::make_unique<test::ScriptedServer>();
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
    }

    // The order matters: the window goes first, then what it left for deferred deletion, and the
    // server last, so it is still there while the app shuts down. Tests that never built an app
    // pass through unharmed, as resetting an empty pointer does nothing.
    void cleanup() {
        _app.reset();
        settle();
        _server.reset();
    }

    // A token means nothing without its server, so a first start leaves the store alone.
    void credentialStoreIsAskedOnlyWithAServer() {
        auto store = std::make_unique<CountingSecureStore>();
        CountingSecureStore *counting = store.get();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(), std::move(store));
        test::await(restoreSession());
        // The await has finished, so zero means the credential store was skipped altogether and
        // not merely asked later.
        QCOMPARE(counting->reads, 0);
        SessionManager::instance().saveServerUrl(_server->baseUrl());
        test::await(restoreSession());
        // The counter is a running total, so 1 means that the second restore asked exactly once,
        // even though no token was there to find.
        QCOMPARE(counting->reads, 1);
    }

    // Work kept for after the first frame runs once a window has painted, and only once.
    // Work kept for after the first frame runs once a window has painted, and only once; what the
    // paint pass itself queued (the frame's own follow-ups) comes first.
    void workWaitsForTheFirstFrame() {
        QStringList ran;
        afterFirstFrame([&ran] { ran << QStringLiteral("kept work"); });
        // Gives the kept work a chance to run while no window of this test exists; it must stay
        // queued.
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList());
        FollowUpWindow window(ran);
        window.resize(200, 100);
        window.show();
        QTRY_COMPARE(ran.size(), 2);
        QCOMPARE(ran, (QStringList{QStringLiteral("follow-up"), QStringLiteral("kept work")}));
        // Paints a second time, synchronously. The window logs nothing for it, so a third entry
        // could only be the kept work running again.
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(ran.size(), 2);
    }

    // QtTest stores a plain literal in a row as a QString, which is why these fit columns declared
    // with that type. The order of the values must follow the order of the columns.
    void firstRouteFollowsTheStoredSession_data() {
        QTest::addColumn<bool>("withServer");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QString>("first");
        QTest::newRow("nothing stored") << false << false << "/setup";
        QTest::newRow("token without a server is ignored") << false << true << "/setup";
        QTest::newRow("server without a token") << true << false << "/login";
        QTest::newRow("server and token") << true << true << "/home";
    }
    void firstRouteFollowsTheStoredSession() {
        QFETCH(bool, withServer);
        QFETCH(bool, withToken);
        QFETCH(QString, first);
        start(withServer, withToken);
        QCOMPARE(router().location(), first);
        // In the row with a token but no server the store does hold "tok-1", yet the client must
        // not receive it.
        QCOMPARE(ApiClient::instance().hasToken(), withServer && withToken);
        // The frame belongs to the signed-in pages; the setup and login pages stand without one.
        QCOMPARE(_app->shell() != nullptr, first == QLatin1String("/home"));
    }

    void firstRequestOfASignedInStartCarriesTheBearer() {
        start(true, true);
        // Requests leave asynchronously, hence the wait. Looking at the very first one shows that
        // the token was in place before any start-up request went out.
        QTRY_VERIFY(!_server->requests().isEmpty());
        QCOMPARE(_server->requests().constFirst().header("Authorization"), "Bearer tok-1");
    }

    void unauthorizedClearsTheSessionAndSignsInOnce() {
        start(true, true);
        // Raises the signal directly, so no request has to be answered with a refusal. Clearing
        // the session is asynchronous, which is why the new location is waited for.
        Q_EMIT ApiClient::instance().onUnauthorized();
        QTRY_COMPARE(router().location(), QStringLiteral("/login"));
        QVERIFY(!ApiClient::instance().hasToken());
        QVERIFY(!test::await(SessionManager::instance().getToken()));
        QVERIFY(!SessionManager::instance().getUsername());
        QCOMPARE(SessionManager::instance().getServerUrl(), _server->baseUrl());
        QVERIFY(!_app->shell());

        // Already signing in: the session is cleared again but the page stays the one shown.
        test::await(
            SessionManager::instance().saveSession(QStringLiteral("tok-2"), QStringLiteral("bob")));
        // Gives the client a token again, so that the wait for hasToken() to turn false has
        // something to observe in the second round.
        ApiClient::instance().setToken(QStringLiteral("tok-2"));
        QWidget *login = _app->currentPage();
        // Two signals in a row, as when several requests are refused together. They must neither
        // stack a second login page nor rebuild the one shown, which would lose what was typed
        // there.
        Q_EMIT ApiClient::instance().onUnauthorized();
        Q_EMIT ApiClient::instance().onUnauthorized();
        QTRY_VERIFY(!ApiClient::instance().hasToken());
        QVERIFY(!test::await(SessionManager::instance().getToken()));
        QVERIFY(!SessionManager::instance().getUsername());
        settle();
        QCOMPARE(router().location(), QStringLiteral("/login"));
        // The expected value is cast because QCOMPARE needs both sides to have the same type.
        QCOMPARE(router().pages().size(), size_t(1));
        QCOMPARE(_app->currentPage(), login);
    }

    void repeatedUpdateRequiredLeavesOneScreen() {
        start(true, true);
        for (int i = 0; i < 3; ++i)
            Q_EMIT ApiClient::instance().onUpdateRequired();
        // Checked without waiting: the switch to this page happens while the signal is being
        // emitted. Unlike a refused token, it leaves the session in place.
        QCOMPARE(router().location(), QStringLiteral("/update-required"));
        QCOMPARE(router().pages().size(), size_t(1));
        QWidget *update = _app->currentPage();
        Q_EMIT ApiClient::instance().onUpdateRequired();
        QCOMPARE(_app->currentPage(), update);
        QVERIFY(ApiClient::instance().hasToken());
    }

    void serverHost_data() {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("initial");
        // Scheme, port 8443 and path are dropped, leaving "panel.example.com", whose first letter
        // in upper case gives "P".
        QTest::newRow("scheme, host, port and path") << "https://panel.example.com:8443/api"
                                                     << "panel.example.com"
                                                     << "P";
        QTest::newRow("no scheme: the whole address") << "panel.example.com"
                                                      << "panel.example.com"
                                                      << "P";
        QTest::newRow("ip address") << "http://127.0.0.1:8787"
                                    << "127.0.0.1"
                                    << "1";
        QTest::newRow("none") << ""
                              << ""
                              << "\u00B7";
    }
    void serverHost() {
        QFETCH(QString, baseUrl);
        QFETCH(QString, label);
        QFETCH(QString, initial);
        // The column cannot hold a missing value, so an empty string in the row is turned into
        // nullopt here. An empty label in turn means that no host is expected.
        const auto url = baseUrl.isEmpty() ? std::nullopt : std::optional<QString>(baseUrl);
        QCOMPARE(ResponsiveShellTestAccess::serverHost(url).has_value(), !label.isEmpty());
        QCOMPARE(ResponsiveShellTestAccess::brandLabel(url), label);
        QCOMPARE(DesktopSidebar::_brandInitial(label), initial);
    }

    void indexFromPath_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("index");
        QTest::newRow("home") << "/home" << 0;
        QTest::newRow("services") << "/services" << 1;
        QTest::newRow("orders") << "/orders" << 2;
        QTest::newRow("wallet") << "/wallet" << 3;
        QTest::newRow("profile") << "/profile" << 4;
        // "/order/7" must not be taken for "/orders", which has index 2. Paths outside the five
        // sections fall back to 0.
        QTest::newRow("order detail marks home") << "/order/7" << 0;
        QTest::newRow("place order") << "/place-order/3" << 0;
        QTest::newRow("deposit") << "/deposit-continue/ab" << 0;
    }
    void indexFromPath() {
        QFETCH(QString, location);
        QFETCH(int, index);
        QCOMPARE(ResponsiveShellTestAccess::indexFromPath(location), index);
    }

    void orderDetailSelectsNoSidebarItem() {
        start(true, true);
        router().go(QStringLiteral("/orders"));
        QCOMPARE(_app->shell()->sidebar()->selectedIndex(), 2);
        router().go(QStringLiteral("/order/7"));
        // The two navigations treat a detail page differently: the sidebar shows no selection,
        // while the bottom bar takes the fallback index 0.
        QCOMPARE(_app->shell()->sidebar()->selectedIndex(), -1);
        QCOMPARE(_app->shell()->bottomNav()->currentIndex(), 0);
    }

    void frameSwitchesAt840_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("839: bottom bar") << 839 << false;
        QTest::newRow("840: side bar") << 840 << true;
    }
    void frameSwitchesAt840() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        // Starts on the far side of the limit, so both rows really cross it: 600 grows to 840, and
        // 1280 shrinks to 839.
        start(true, true, {desktop ? 600 : 1280, 800});
        ResponsiveShell *shell = _app->shell();
        _app->resize(width, 800);
        QTRY_COMPARE(shell->width(), width);
        QCOMPARE(shell->isDesktopLayout(), desktop);
        QCOMPARE(shell->sidebar()->isVisible(), desktop);
        QCOMPARE(shell->bottomNav()->isVisible(), !desktop);
        // The same object must survive the switch; a rebuilt frame would lose the state it holds.
        QCOMPARE(_app->shell(), shell);
    }

    void currencyFor_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("haveSite");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("currency");
        QTest::newRow("site wins over the record") << "EUR" << true << "GBP"
                                                   << "EUR";
        QTest::newRow("empty site currency") << "" << true << "GBP"
                                             << "GBP";
        QTest::newRow("no site configuration") << "" << false << "GBP"
                                               << "GBP";
        QTest::newRow("nothing at all") << "" << false << ""
                                        << "USD";
    }
    void currencyFor() {
        QFETCH(QString, site);
        QFETCH(bool, haveSite);
        QFETCH(QString, fallback);
        QFETCH(QString, currency);
        OrvoAppState state;
        // Tells a configuration with an empty currency apart from no configuration at all. Both go
        // on to the record's currency, and "USD" is used only when that is empty too.
        if (haveSite) {
            SiteConfig config;
            config.currency = site;
            state.setSiteConfig(config);
        }
        QCOMPARE(state.currencyFor(fallback), currency);
    }

    void routeParametersParseAsDecimals_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("value");
        QTest::newRow("order 7") << "/order/7"
                                 << "/order/:id"
                                 << "id" << qint64(7);
        QTest::newRow("unparsable order") << "/order/abc"
                                          << "/order/:id"
                                          << "id" << qint64(0);
        // An empty last segment still matches the pattern. Its parameter reads as 0, the same
        // result as for "abc", so 0 has to be treated as no valid id.
        QTest::newRow("missing order") << "/order/"
                                       << "/order/:id"
                                       << "id" << qint64(0);
        QTest::newRow("service") << "/place-order/42"
                                 << "/place-order/:serviceId"
                                 << "serviceId" << qint64(42);
    }
    void routeParametersParseAsDecimals() {
        QFETCH(QString, location);
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(qint64, value);
        start(false, false);
        // Only resolves the path; the app stays on the setup page, so no session is needed.
        const auto match = router().match(location);
        QVERIFY(match);
        QCOMPARE(match->pattern, pattern);
        QCOMPARE(match->intParam(name), value);
    }

    void requestUidIsKeptAsText() {
        start(false, false);
        const auto match = router().match(QStringLiteral("/deposit-continue/0042-ab"));
        QVERIFY(match);
        // As a number this id would lose its leading zeros, and the letters would make it
        // unparsable.
        QCOMPARE(match->params.value(QStringLiteral("requestUid")), QStringLiteral("0042-ab"));
    }

    void unknownPathShowsNotFound() {
        start(true, true);
        router().go(QStringLiteral("/nowhere"));
        // The cast yields null for any other page type, so the check after it also guards the
        // calls on page.
        auto *page = qobject_cast<PlaceholderPage *>(_app->currentPage());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Page not found"));
        QVERIFY(page->body().contains(QStringLiteral("/nowhere")));
        QVERIFY(!_app->shell());
    }

    void popReturnsToThePageAsItWas() {
        start(true, true);
        router().go(QStringLiteral("/orders"));
        QWidget *orders = _app->currentPage();
        // Marks this very widget. A page built anew by pop() would lack the property and read 0
        // instead of 321.
        orders->setProperty("scroll", 321);
        router().push(QStringLiteral("/order/5"));
        QVERIFY(_app->currentPage() != orders);
        QVERIFY(!orders->isVisible());
        QVERIFY(router().canPop());
        router().pop();
        settle();
        QCOMPARE(_app->currentPage(), orders);
        QCOMPARE(orders->property("scroll").toInt(), 321);
        QVERIFY(orders->isVisible());
        QCOMPARE(_app->shell()->sidebar()->selectedIndex(), 2);
        QVERIFY(!router().canPop());
        // With one page left, popping does nothing, so the stack never becomes empty.
        router().pop();
        QCOMPARE(router().location(), QStringLiteral("/orders"));
    }

    void goReplacesTheStack() {
        start(true, true);
        router().push(QStringLiteral("/order/5"));
        // The page beneath the pushed one. The guarded pointer turns null on destruction, which
        // shows that go() deletes the covered pages too and does not just hide them.
        QPointer<QWidget> home = router().pages().front().widget;
        router().go(QStringLiteral("/wallet"));
        settle();
        QCOMPARE(router().pages().size(), size_t(1));
        QVERIFY(!home);
    }

    void signOutKeepsTheServer() {
        start(true, true);
        // Written straight to the store as an unrelated setting, to show that signing out removes
        // the session's entries and leaves the rest.
        _prefs->setValue(QStringLiteral("app_theme_mode"), QStringLiteral("light"));
        QCOMPARE(_app->shell()->username(), QStringLiteral("alice"));
        Q_EMIT _app->shell()->sidebar()->logoutRequested();
        QTRY_COMPARE(router().location(), QStringLiteral("/login"));
        QVERIFY(!ApiClient::instance().hasToken());
        QVERIFY(!test::await(SessionManager::instance().getToken()));
        QVERIFY(!SessionManager::instance().getUsername());
        QCOMPARE(SessionManager::instance().getServerUrl(), _server->baseUrl());
        QCOMPARE(_prefs->value(QStringLiteral("app_theme_mode")).toString(),
                 QStringLiteral("light"));
    }

    void changeServerForgetsEverything() {
        start(true, true);
        _prefs->setValue(QStringLiteral("app_theme_mode"), QStringLiteral("light"));
        Q_EMIT _app->shell()->sidebar()->changeServerRequested();
        QTRY_COMPARE(router().location(), QStringLiteral("/setup"));
        // Nothing may remain, neither the address and the user nor the theme, in contrast to
        // signing out.
        QVERIFY(_prefs->values().isEmpty());
        QVERIFY(!ApiClient::instance().hasToken());
        QVERIFY(!test::await(SessionManager::instance().getToken()));
        // The address stays in memory until setup replaces it.
        QVERIFY(ApiClient::instance().hasBaseUrl());
    }

    void reenteringTheFrameReadsTheUserAgain() {
        start(true, true);
        Q_EMIT _app->shell()->sidebar()->logoutRequested();
        QTRY_COMPARE(router().location(), QStringLiteral("/login"));
        settle();
        // Saved under another name while no frame exists. A frame that kept the earlier user would
        // still say "alice".
        test::await(
            SessionManager::instance().saveSession(QStringLiteral("tok-2"), QStringLiteral("bob")));
        router().go(QStringLiteral("/home"));
        QCOMPARE(_app->shell()->username(), QStringLiteral("bob"));
    }

    void serverFromTheCommandLineIsTestedAndStored() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        _prefs = prefs.get();
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        SessionManager::instance().saveServerUrl(QStringLiteral("http://127.0.0.1:1"));
        test::await(
            SessionManager::instance().saveSession(QStringLiteral("old"), QStringLiteral("alice")));
        // Scripted before connecting, since the address is tried out before it is stored.
        _server->on("GET", QStringLiteral("/mobile/v1/config"),
                    test::ScriptedReply::json(200, "{\"site_name\":\"Panel\"}"));

        // The trailing slash and space are removed before storing, so the saved address equals
        // baseUrl() exactly. An empty result means success; otherwise it carries the error text.
        QCOMPARE(test::await(connectServer(_server->baseUrl() + QStringLiteral("/ "))), QString());
        QCOMPARE(SessionManager::instance().getServerUrl(), _server->baseUrl());
        // The old server's token is never offered to the new one.
        QVERIFY(!test::await(SessionManager::instance().getToken()));
        test::await(restoreSession());
        QVERIFY(!ApiClient::instance().hasToken());
    }

    void unreachableServerFromTheCommandLineIsNotStored_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("nothing listens") << "http://127.0.0.1:1";
        QTest::newRow("not a web address") << "ftp://127.0.0.1";
        QTest::newRow("empty") << "  ";
    }
    void unreachableServerFromTheCommandLineIsNotStored() {
        QFETCH(QString, address);
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        QVERIFY(!test::await(connectServer(address)).isEmpty());
        // The stores are new, so an address found here could only come from the failed attempt.
        QVERIFY(!SessionManager::instance().getServerUrl());
    }

    void themeChangeCrossFadesOnlyWithMotion_data() {
        QTest::addColumn<bool>("motion");
        QTest::newRow("motion on: old frame fades out") << true;
        QTest::newRow("motion off: new look at once") << false;
    }
    void themeChangeCrossFadesOnlyWithMotion() {
        QFETCH(bool, motion);
        start(true, true);
        QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
        // Recognises a fading layer as a direct child of the window that lets mouse events
        // through.
        const auto fades = [this] {
            int count = 0;
            for (QWidget *child : _app->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                count += child->testAttribute(Qt::WA_TransparentForMouseEvents) ? 1 : 0;
            return count;
        };
        Motion::setReduced(!motion);
        _app->state().themeController().setMode(ThemeMode::Light);
        // A second change while the first may still be fading. With motion on, one layer is
        // expected and not two, so quick changes do not pile up.
        _app->state().themeController().setMode(ThemeMode::Dark);
        // Set back before the checks, because a failing check returns at once and the switch
        // applies to the whole process. A fade already under way must still run to its end.
        Motion::setReduced(true);
        QCOMPARE(fades(), motion ? 1 : 0);
        QTRY_COMPARE(fades(), 0);
    }

    void sidebarAndBottomBarNavigate() {
        start(true, true, {1280, 800});
        _app->shell()->sidebar()->item(3)->click();
        QCOMPARE(router().location(), QStringLiteral("/wallet"));
        // 600 lies below the limit of 840, so the bottom bar takes over. Its index 1 has to mean
        // the same section as index 1 in the sidebar.
        _app->resize(600, 800);
        QTRY_VERIFY(_app->shell()->bottomNav()->isVisible());
        Q_EMIT _app->shell()->bottomNav()->tapped(1);
        QCOMPARE(router().location(), QStringLiteral("/services"));
        QCOMPARE(_app->shell()->bottomNav()->currentIndex(), 1);
    }

    void settingsThatCannotBeSavedAreReportedOnce_data() {
        QTest::addColumn<bool>("beforeTheWindow");
        QTest::newRow("failed before the window showed") << true;
        QTest::newRow("failed while it shows") << false;
    }
    void settingsThatCannotBeSavedAreReportedOnce() {
        QFETCH(bool, beforeTheWindow);
        auto prefs = std::make_unique<UnwritablePreferencesStore>();
        // Moving the pointer passes on ownership but not the object, so the reference stays usable
        // after start().
        UnwritablePreferencesStore &store = *prefs;
        store.failing = beforeTheWindow;
        start(true, true, {1280, 800}, std::move(prefs));
        const auto notices = [this] { return _app->findChildren<Notice *>(); };
        // A failure from before the window existed is not lost: it is shown once there is a window
        // to show it in.
        QCOMPARE(notices().size(), beforeTheWindow ? 1 : 0);

        store.failing = true;
        _app->state().themeController().setMode(ThemeMode::Light);
        // In the first row this notice dates from start-up, in the second the change to light
        // produced it. value(0) gives null on an empty list instead of asserting.
        const QPointer<Notice> first = notices().value(0);
        _app->state().themeController().setMode(ThemeMode::Dark);
        settle();
        // Compares pointers, so the second failure may neither add a notice nor replace the first.
        // A null pointer fails here too, before it is used below.
        QCOMPARE(notices(), QList<Notice *>{first.data()});
        QCOMPARE(first->text(), QStringLiteral("Settings could not be saved: ") +
                                    UnwritablePreferencesStore::kReason);
        // Nothing else changes: the session goes on and what was set reads back.
        QCOMPARE(router().location(), QStringLiteral("/home"));
        QCOMPARE(_prefs->value(QStringLiteral("app_theme_mode")).toString(),
                 QStringLiteral("dark"));
    }

    // Last: it leaves the process-wide language at German.
    void languageChangeShowsAtOnceAndTheServerWordingLater() {
        // The start-up fetch of the current language's strings stays unanswered: its end would
        // re-render too.
        _server->on("GET",
                    QStringLiteral("/mobile/v1/i18n/") + LocaleManager::instance().currentLocale(),
                    test::ScriptedReply::never());
        start(true, true);
        const QString retry = QStringLiteral("common.retry");
        const QString cancel = QStringLiteral("common.cancel");
        // The cached text covers only the cancel key and the server's reply only the retry key, so
        // each lookup reveals which source it was answered from.
        const QString cached = QStringLiteral(R"({"common.cancel":"Cached cancel"})");
        _prefs->setValue(QStringLiteral("translations_de"), cached);
        test::ScriptedReply slow =
            test::ScriptedReply::json(200, R"({"strings":{"common.retry":"Server retry"}})");
        // Long enough to observe the state between the switch of language and the arrival of the
        // server's strings.
        slow.delayMs = 1000;
        _server->on("GET", QStringLiteral("/mobile/v1/i18n/de"), slow);
        OrvoAppState &state = _app->state();
        QSignalSpy changed(&state, &OrvoAppState::stringsChanged);

        bool done = false;
        // The coroutine keeps referring to the lambda's captures, so the lambda must outlive it.
        const auto changeToGerman = [&]() -> QCoro::Task<> {
            co_await state.changeLanguage(QStringLiteral("de"));
            done = true;
        };
        // The task starts running at the call and continues as the event loop turns. This function
        // is no coroutine, so it watches the flag instead of awaiting.
        auto change = changeToGerman();
        // The first signal comes before the server has answered. At that point the cached strings
        // lie over the built-in ones: retry is not cached, so it reads "Erneut versuchen".
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!done);
        QCOMPARE(state.currentLocale(), QStringLiteral("de"));
        QCOMPARE(state.t(retry), QStringLiteral("Erneut versuchen"));
        QCOMPARE(state.t(cancel), QStringLiteral("Cached cancel"));
        QCOMPARE(_prefs->value(QStringLiteral("app_locale")).toString(), QStringLiteral("de"));
        // The choice of language is saved at once, but the cache stays as it was until a reply
        // replaces it.
        QCOMPARE(_prefs->value(QStringLiteral("translations_de")).toString(), cached);

        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        // The spy counts from the start, so 2 means exactly one further signal for the server's
        // strings.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(state.t(retry), QStringLiteral("Server retry"));
        // The fresh server strings replace the cached ones, which no longer count.
        QCOMPARE(state.t(cancel), FallbackStrings::forLocale(QStringLiteral("de")).value(cancel));
        // The cache is rewritten from the reply, so the next switch to German starts from the
        // server's wording.
        QVERIFY(_prefs->value(QStringLiteral("translations_de"))
                    .toString()
                    .contains(QStringLiteral("Server retry")));
    }
};

// Supplies main() with an application object and runs the slots in the order they are declared,
// which the language test relies on to be last. The moc include is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
