/*
 * Checks the saved copies that the home, orders, wallet and catalogue screens show until live data
 * arrive: when they appear, are replaced, stay on offline, are written and are erased. caseFor
 * puts the four screens behind one set of functions, so the same steps run on each. Scripted
 * replies carry a tag, and the tag read back from a screen or from disk tells which load it came
 * from. Tests usually call saveLive, change the replies, then open a new page. The session
 * manager, API client and snapshot store are shared by the whole process, so init sets them up
 * again.
 */
#include "app/route_table.h"
#include "app/startup.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/repositories/order_ledger.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/saved_views.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_actions.h"
#include "data/repositories/session_manager.h"
#include "screens/home/home_screen.h"
#include "screens/login/sign_in.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/services_screen.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/icon_button.h"
#include "widgets/saved_data_notice.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/terminal_button.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace orvo;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

const QString kProfile = QStringLiteral("/mobile/v1/profile");
const QString kOrders = QStringLiteral("/mobile/v1/orders");
const QString kBalance = QStringLiteral("/mobile/v1/wallet/balance");
const QString kTransactions = QStringLiteral("/mobile/v1/wallet/transactions");
const QString kGroups = QStringLiteral("/mobile/v1/services/groups");
const QString kServices = QStringLiteral("/mobile/v1/services");

// The tag travels as the order's reference, which referenceOf reads back. Four total pages leave a
// second page for the paging test to ask for.
QByteArray ordersPage(const QString &reference) {
    return QStringLiteral(R"({"items":[{"id":9,"reference_id":"%1","service_name":"Unlock",)"
                          R"("price":3,"status":"completed","currency":"EUR",)"
                          R"("created_at":"2026-01-02T10:11:12"}],"total_pages":4})")
        .arg(reference)
        .toUtf8();
}

// Here the tag is the description, read back by descriptionOf; with three total pages, page 2
// exists for the wallet flow.
QByteArray transactionsPage(const QString &description) {
    return QStringLiteral(R"({"items":[{"id":1,"amount":-12.5,"currency":"USD",)"
                          R"("balance_after":250,"transaction_type":"order",)"
                          R"("description":"%1"}],"total_pages":3})")
        .arg(description)
        .toUtf8();
}

// The service name carries the tag, and the catalogue case reads the first service's name.
QByteArray servicesPage(const QString &name) {
    return QStringLiteral(R"({"items":[{"id":1,"name":"%1","service_type":"IMEI",)"
                          R"("price":2.5}],"total_pages":2})")
        .arg(name)
        .toUtf8();
}

// What every case shows, by where it came from: the first live load ("live"), the next one
// ("fresh").
struct Replies {
    // Pairs of request path and the reply to script for it; the fixture's answer() registers them
    // as GET replies.
    QList<QPair<QString, ScriptedReply>> byPath;
};

// Orders, transactions and services carry the tag itself. The profile tells the loads apart by its
// balance, 80 for "live" and 90 for another tag, while the wallet balance and the groups are the
// same in both.
Replies answers(const QString &tag) {
    return {
        {{kProfile, ScriptedReply::json(200, QStringLiteral(R"({"id":1,"username":"demo",)"
                                                            R"("email":"d@e.f","balance":%1,)"
                                                            R"("currency":"USD","is_active":true})")
                                                 .arg(tag == QLatin1String("live") ? 80 : 90)
                                                 .toUtf8())},
         {kOrders, ScriptedReply::json(200, ordersPage(tag))},
         {kBalance, ScriptedReply::json(200, R"({"balance":250,"currency":"USD"})")},
         {kTransactions, ScriptedReply::json(200, transactionsPage(tag))},
         {kGroups, ScriptedReply::json(200, R"({"groups":[{"id":4,"name":"Apple"}]})")},
         {kServices, ScriptedReply::json(200, servicesPage(tag))}}};
}

// Gives all six paths the same reply, for a server that is down, silent or refuses the session. A
// screen that loads from several paths then gets no mixed result.
Replies every(const ScriptedReply &reply) {
    Replies replies;
    for (const QString &path : {kProfile, kOrders, kBalance, kTransactions, kGroups, kServices})
        replies.byPath.append({path, reply});
    return replies;
}

// An empty list gives an empty string, which equals neither tag, so a waiting comparison keeps
// trying and a screen without data can be checked against QString().
QString referenceOf(const QList<OrderItem> &orders) {
    return orders.isEmpty() ? QString() : orders.first().reference_id;
}

// A movement without a description reads the same as an empty list.
QString descriptionOf(const QList<TransactionItem> &movements) {
    return movements.isEmpty() ? QString() : movements.first().description.value_or(QString());
}

// One screen that keeps a saved copy: how to open it, and what it shows and how.
struct ScreenCase {
    // Returns a new page without a parent; the caller takes ownership, as the fixture's open()
    // does at once.
    std::function<Page *()> open;
    // The text that tells which load the data shown came from.
    std::function<QString(Page *)> shown;
    // A reference into the page, valid while the page lives. The lambdas stored here spell out
    // their reference return type, because a deduced one would return a copy and leave this
    // reference dangling.
    std::function<const SavedCopy &(Page *)> saved;
    std::function<SavedDataNotice *(Page *)> notice;
};

// The casts in the lambdas are unchecked, so a page must be handed back to the case that opened
// it. An order's reference, a movement's description or a service's name serves as the text that
// identifies a load.
ScreenCase caseFor(const QString &name) {
    if (name == QLatin1String("home"))
        return {[] { return new HomeScreen; },
                [](Page *page) { return referenceOf(static_cast<HomeScreen *>(page)->orders()); },
                [](Page *page) -> const SavedCopy & {
                    return static_cast<HomeScreen *>(page)->saved();
                },
                [](Page *page) { return static_cast<HomeScreen *>(page)->savedNotice(); }};
    if (name == QLatin1String("orders"))
        return {[] { return new OrdersScreen; },
                [](Page *page) {
                    return referenceOf(static_cast<OrdersScreen *>(page)->flow().orders());
                },
                [](Page *page) -> const SavedCopy & {
                    return static_cast<OrdersScreen *>(page)->flow().saved();
                },
                [](Page *page) { return static_cast<OrdersScreen *>(page)->savedNotice(); }};
    if (name == QLatin1String("wallet"))
        return {[] { return new WalletScreen; },
                [](Page *page) {
                    return descriptionOf(static_cast<WalletScreen *>(page)->flow().transactions());
                },
                [](Page *page) -> const SavedCopy & {
                    return static_cast<WalletScreen *>(page)->flow().saved();
                },
                [](Page *page) { return static_cast<WalletScreen *>(page)->savedNotice(); }};
    // Reached by a name that matched none above; the "catalogue" rows rely on this, and so would a
    // misspelt name.
    return {[] { return new ServicesScreen; },
            [](Page *page) {
                const QList<ServiceItem> &services =
                    static_cast<ServicesScreen *>(page)->flow().services();
                return services.isEmpty() ? QString() : services.first().name;
            },
            [](Page *page) -> const SavedCopy & {
                return static_cast<ServicesScreen *>(page)->flow().saved();
            },
            [](Page *page) { return static_cast<ServicesScreen *>(page)->savedNotice(); }};
}

// A credential store that answers no read until told to, as a locked keyring whose unlock prompt
// nobody sees.
class SilentSecureStore : public QObject, public MemorySecureStore {
    Q_OBJECT

public:
    // Reads alone are held back. Writing a session still goes through MemorySecureStore, so a test
    // can save a token and then find it out of reach.
    QCoro::Task<std::optional<QString>> read(QString key) override {
        // A read waits for a signal emitted after it began; an earlier one is not remembered. Once
        // released, it returns what the memory store really holds.
        co_await qCoro(this, &SilentSecureStore::answer);
        co_return co_await MemorySecureStore::read(key);
    }

Q_SIGNALS:
    void answer();
};

// Skeletons may stay in the widget tree while hidden, so finding one is not enough: it has to be
// visible, which also requires the page to be shown.
bool showsPlaceholder(const QWidget *page) {
    const auto skeletons = page->findChildren<Skeleton *>();
    return std::any_of(skeletons.begin(), skeletons.end(),
                       [](const Skeleton *skeleton) { return skeleton->isVisible(); });
}

} // namespace

class SavedViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    // A new folder for each test, so a snapshot written by one cannot be found by the next.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<OrvoAppState> _state;

    // Called again in the middle of a test to change what the server says; the tests count on the
    // newest reply for a path being the one given.
    void answer(const Replies &replies) {
        for (const auto &[path, reply] : replies.byPath)
            _server->on("GET", path, reply);
    }

    // Snapshots are filed by server address and user name. This is the path for "demo", the user
    // that init signs in, on the current scripted server.
    QString savedFile() const {
        return snapshotStore()->filePath(_server->baseUrl(), QStringLiteral("demo"));
    }

    // The caller owns the page, and letting it go closes the screen. No events are processed here
    // on purpose: checks made right after the return see the page before a reply can reach it.
    std::unique_ptr<Page> open(const ScreenCase &screen, QSize size = {1280, 800}) {
        std::unique_ptr<Page> page(screen.open());
        page->resize(size);
        page->show();
        return page;
    }

    // Opens the screen once against a server that answers, so that it saves what it loaded.
    void saveLive(const ScreenCase &screen) {
        answer(answers(QStringLiteral("live")));
        auto page = open(screen);
        // The screen is waited for first and the file after it, since the copy on disk may be
        // finished later than the display. The page is destroyed on return, so the next one can
        // show "live" at once only from the saved copy.
        QTRY_COMPARE(screen.shown(page.get()), QStringLiteral("live"));
        QTRY_VERIFY(QFile::exists(savedFile()));
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    // The saved time reads as the app writes every date, whatever the language: 24-hour, Latin
    // digits, the date only when it was not today.
    void savedTimeIsWrittenLikeEveryDate_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today") << 0 << "14:05";
        QTest::newRow("yesterday") << 1 << "2026-03-09 14:05";
        QTest::newRow("a year ago") << 365 << "2025-03-10 14:05";
    }
    void savedTimeIsWrittenLikeEveryDate() {
        QFETCH(int, daysAgo);
        // Both moments are fixed, so the result does not depend on the day the test runs. One day
        // back from 10 March 2026 gives "2026-03-09 14:05"; 365 days back gives 10 March 2025, as
        // no leap day lies between.
        const QDateTime now(QDate(2026, 3, 10), QTime(18, 30));
        const QDateTime saved(QDate(2026, 3, 10).addDays(-daysAgo), QTime(14, 5));
        QTEST(SavedDataNotice::savedTime(saved, now), "expected");
    }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        _dir = std::make_unique<QTemporaryDir>();
        // Stores held in memory keep the tests away from the real preferences and keyring of
        // whoever runs them.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // The session is saved and then restored, as a start of the app would find it, and this
        // happens before the app state is built and before a screen can load.
        SessionManager::instance().saveServerUrl(_server->baseUrl());
        test::await(SessionManager::instance().saveSession(QStringLiteral("tok-1"),
                                                           QStringLiteral("demo")));
        test::await(restoreSession());
        installSnapshotStore(std::make_unique<SnapshotStore>(_dir->filePath(QStringLiteral("s"))));
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
    }

    void cleanup() {
        _state.reset();
        // Runs the deletions that deleteLater has queued while the snapshot store and the server
        // still exist; left pending, they would happen during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installSnapshotStore(nullptr);
        _server.reset();
    }

    void savedDataShowInTheFirstFrameUntilTheLiveReply_data() {
        QTest::addColumn<QString>("screen");
        // These four names choose the case in caseFor. Two further data functions call this one,
        // so a row added here runs in three tests.
        QTest::newRow("home") << "home";
        QTest::newRow("orders") << "orders";
        QTest::newRow("wallet") << "wallet";
        QTest::newRow("catalogue") << "catalogue";
    }
    void savedDataShowInTheFirstFrameUntilTheLiveReply() {
        QFETCH(QString, screen);
        const ScreenCase subject = caseFor(screen);
        saveLive(subject);

        // The server takes its time: the saved data show at once, without a placeholder.
        answer(every(ScriptedReply::never()));
        {
            // The block ends this page before the replies change, so the page opened below starts
            // again from the saved copy.
            auto page = open(subject);
            // Compared without waiting: no event has been processed since the page was shown, so a
            // passing check speaks for the first frame and not for a later one.
            QVERIFY(!showsPlaceholder(page.get()));
            QCOMPARE(subject.shown(page.get()), QStringLiteral("live"));
            SavedDataNotice *notice = subject.notice(page.get());
            // isVisibleTo asks whether the notice is hidden within the page, whatever the state of
            // the window around it.
            QVERIFY(notice->isVisibleTo(page.get()));
            QVERIFY(!notice->isOffline());
            QVERIFY(notice->text().startsWith(QStringLiteral("Saved data from ")));
            QVERIFY(notice->text().endsWith(QStringLiteral(" — updating…")));
            QVERIFY(!notice->retryButton()->isVisibleTo(page.get()));
        }

        // The live reply replaces them, and the notice goes.
        answer(answers(QStringLiteral("fresh")));
        auto page = open(subject);
        // The saved copy is still "live" after a load that got no reply: an unfinished load must
        // not overwrite it.
        QCOMPARE(subject.shown(page.get()), QStringLiteral("live"));
        QTRY_COMPARE(subject.shown(page.get()), QStringLiteral("fresh"));
        QTRY_VERIFY(!subject.notice(page.get())->isVisibleTo(page.get()));
        // With live data shown, the copy is no longer in use, and its state has to say so along
        // with the hidden notice.
        QCOMPARE(subject.saved(page.get()).state(), SavedCopy::State::None);
    }

    void failedLoadKeepsTheSavedDataOfflineUntilRetry_data() {
        // Qt Test finds a test's rows by the _data suffix, so this function has to exist although
        // it just borrows the rows above.
        savedDataShowInTheFirstFrameUntilTheLiveReply_data();
    }
    void failedLoadKeepsTheSavedDataOfflineUntilRetry() {
        QFETCH(QString, screen);
        const ScreenCase subject = caseFor(screen);
        saveLive(subject);

        answer(every(ScriptedReply::json(503, R"({"detail":"down"})")));
        auto page = open(subject, {420, 860});
        SavedDataNotice *notice = subject.notice(page.get());
        // The notice starts as updating and turns offline once the 503 has been handled, hence the
        // wait; the checks below rely on that change having happened.
        QTRY_VERIFY(notice->isOffline());
        QCOMPARE(subject.saved(page.get()).state(), SavedCopy::State::Offline);
        QCOMPARE(subject.shown(page.get()), QStringLiteral("live"));
        QVERIFY(!showsPlaceholder(page.get()));
        // The expected text is built from the copy's own time with the function the date test
        // covers, so this comparison is left to check the wording and that the right time is used.
        const QString time = SavedDataNotice::savedTime(subject.saved(page.get()).savedAt(),
                                                        QDateTime::currentDateTime());
        QCOMPARE(notice->text(), QStringLiteral("Offline — showing saved data from ") + time);
        QVERIFY(notice->retryButton()->isVisibleTo(page.get()));
        QCOMPARE(notice->retryButton()->text(),
                 _state->t(QStringLiteral("common.retry"), QStringLiteral("Retry")));

        // The new replies have to be in place before the click, because the retry loads at once.
        // The same page must recover, without being opened again.
        answer(answers(QStringLiteral("fresh")));
        QTest::mouseClick(notice->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(subject.shown(page.get()), QStringLiteral("fresh"));
        QTRY_VERIFY(!notice->isVisibleTo(page.get()));
    }

    void screenWithoutSavedDataShowsThePlaceholder_data() {
        savedDataShowInTheFirstFrameUntilTheLiveReply_data();
    }
    void screenWithoutSavedDataShowsThePlaceholder() {
        QFETCH(QString, screen);
        const ScreenCase subject = caseFor(screen);
        // saveLive is not called here and init gave an empty snapshot folder, so there is nothing
        // to fall back on.
        answer(every(ScriptedReply::json(503, R"({"detail":"down"})")));
        auto page = open(subject);
        // The placeholder is checked before the reply can arrive and must be gone once the load
        // has failed. What remains is neither data nor a saved-data notice, and a failed load
        // leaves no file behind.
        QVERIFY(showsPlaceholder(page.get()));
        QTRY_VERIFY(!showsPlaceholder(page.get()));
        QVERIFY(!subject.notice(page.get())->isVisibleTo(page.get()));
        QCOMPARE(subject.shown(page.get()), QString());
        QVERIFY(!QFile::exists(savedFile()));
    }

    void onlyTheFirstUnfilteredPageIsSaved() {
        saveLive(caseFor(QStringLiteral("orders")));
        saveLive(caseFor(QStringLiteral("wallet")));
        answer(answers(QStringLiteral("fresh")));
        // The flows are used without their screens. A status filter, a search and page 2 are the
        // three ways an orders load can differ from the plain first page; the wallet is tried with
        // page 2 alone.
        OrdersFlow filtered;
        filtered.chooseStatus(QStringLiteral("pending"));
        OrdersFlow searched;
        searched.setSearchText(QStringLiteral("imei"));
        searched.submitSearch();
        OrdersFlow paged;
        paged.changePage(2);
        WalletFlow wallet;
        wallet.changePage(2);
        // Each flow has to show "fresh" before the disk is read. Otherwise a copy that still says
        // "live" could mean just that the load had not finished.
        for (const OrdersFlow *flow : {&filtered, &searched, &paged})
            QTRY_COMPARE(referenceOf(flow->orders()), QStringLiteral("fresh"));
        QTRY_COMPARE(descriptionOf(wallet.transactions()), QStringLiteral("fresh"));

        // The loads above succeeded, yet the copies must still hold the first page that saveLive
        // stored, since that is the page a screen opens on.
        const auto orders = readSavedPage<OrderItem>(SavedViewId::Orders);
        QVERIFY(orders);
        QCOMPARE(referenceOf(orders->value.items), QStringLiteral("live"));
        const auto movements = readSavedPage<TransactionItem>(SavedViewId::Transactions);
        QVERIFY(movements);
        QCOMPARE(descriptionOf(movements->value.items), QStringLiteral("live"));
    }

    void sessionNotKeptLeavesNothingOnDisk() {
        // Signed in without "stay signed in": the token lives in memory only.
        test::await(SessionManager::instance().clearSession());
        // The token goes straight to the client, so requests are signed in while the session
        // manager has no kept session to file a copy under.
        ApiClient::instance().setToken(QStringLiteral("tok-1"));
        answer(answers(QStringLiteral("live")));
        auto page = open(caseFor(QStringLiteral("home")));
        QTRY_COMPARE(caseFor(QStringLiteral("home")).shown(page.get()), QStringLiteral("live"));
        QVERIFY(!QFile::exists(savedFile()));
        // Looks at the whole snapshot folder, so a copy filed under some other name would fail the
        // test as well. A folder that was never created also gives an empty list.
        QCOMPARE(QDir(_dir->filePath(QStringLiteral("s"))).entryList(QDir::Files), QStringList());
    }

    // A start opens before the credential store answers only for a kept session whose home was
    // saved; any other start waits for the token as it always has.
    void onlyAKeptSessionWithASavedHomeOpensBeforeItsToken_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("holds");
        QTest::newRow("home saved") << "home saved" << true;
        QTest::newRow("nothing saved") << "nothing saved" << false;
        QTest::newRow("signed out since") << "signed out" << false;
    }
    void onlyAKeptSessionWithASavedHomeOpensBeforeItsToken() {
        QFETCH(QString, before);
        QFETCH(bool, holds);
        // The signed-out row saves the home too and then forgets the session, so it differs from
        // the first row by the sign-out alone.
        if (before != QLatin1String("nothing saved")) saveLive(caseFor(QStringLiteral("home")));
        if (before == QLatin1String("signed out")) test::await(forgetSession());
        // Puts the client in the state of a new start, when it knows neither the server nor a
        // token.
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        QCOMPARE(holdSavedSession(), holds);
        // A held session already counts as having a token, although none has been read yet;
        // screens can therefore open as signed in.
        QCOMPARE(ApiClient::instance().hasToken(), holds);
        // The client is shared by the process, so the hold is dropped here instead of reaching the
        // next test.
        ApiClient::instance().clearToken();
    }

    // The saved home is shown before the token is read; the live load leaves with the token, and
    // nothing leaves when the store no longer gives one (the saved data stay as they were).
    void savedHomeWaitsForTheTokenBeforeLoading_data() {
        QTest::addColumn<QString>("store");
        QTest::newRow("the token is there") << "token";
        QTest::newRow("the token is gone") << "empty";
        QTest::newRow("the store cannot be used") << "unavailable";
    }
    void savedHomeWaitsForTheTokenBeforeLoading() {
        QFETCH(QString, store);
        auto secure = std::make_unique<MemorySecureStore>();
        // A store of its own replaces the one from init, because the test needs a pointer to it to
        // lose the token or shut the store later. The session manager owns it. The new stores are
        // empty, so address and session are saved again.
        MemorySecureStore *keyring = secure.get();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::move(secure));
        SessionManager::instance().saveServerUrl(_server->baseUrl());
        test::await(SessionManager::instance().saveSession(QStringLiteral("tok-1"),
                                                           QStringLiteral("demo")));
        const ScreenCase home = caseFor(QStringLiteral("home"));
        saveLive(home);
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();

        QVERIFY(holdSavedSession());
        answer(answers(QStringLiteral("fresh")));
        // Lets requests still under way from the page that saveLive opened arrive first, so that
        // they are part of the count taken next.
        QTest::qWait(50);
        const qsizetype sent = _server->requests().size();
        auto page = open(home);
        QVERIFY(!showsPlaceholder(page.get()));
        QCOMPARE(home.shown(page.get()), QStringLiteral("live"));
        // The page has asked for its data by now; the unchanged count shows that its requests are
        // held back and not sent without a token.
        QTest::qWait(100);
        QCOMPARE(_server->requests().size(), sent);

        if (store == QLatin1String("empty"))
            test::await(keyring->remove(QStringLiteral("auth_token")));
        // Both failing rows change the store after the hold has begun: the start had reason to
        // expect a token, and the store then has none or cannot be read.
        if (store == QLatin1String("unavailable")) keyring->setAvailable(false);
        // Confirming ends the hold either way. With the token read, the waiting load goes out;
        // otherwise the client is left without a token.
        const bool confirmed = test::await(confirmHeldSession()) == HeldSession::Confirmed;
        QCOMPARE(confirmed, store == QLatin1String("token"));
        QCOMPARE(ApiClient::instance().hasToken(), confirmed);
        if (confirmed) {
            QTRY_COMPARE(home.shown(page.get()), QStringLiteral("fresh"));
            // The load that was held must carry the token from the store, not a placeholder for
            // it.
            QCOMPARE(_server->requestsTo(kProfile).constLast().header("Authorization"),
                     QByteArray("Bearer tok-1"));
        } else {
            // Again a pause before counting, so that a request released by mistake would be seen.
            QTest::qWait(100);
            QCOMPARE(_server->requests().size(), sent);
            QCOMPARE(home.shown(page.get()), QStringLiteral("live"));
        }
    }

    // The saved home stands in for the session no longer than the wait: the held requests fail
    // without leaving, and an answer of the store after that changes nothing.
    void savedHomeStopsWaitingForASilentStore() {
        auto secure = std::make_unique<SilentSecureStore>();
        // Kept to release the store's answer by hand near the end of the test.
        SilentSecureStore *keyring = secure.get();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::move(secure));
        SessionManager::instance().saveServerUrl(_server->baseUrl());
        test::await(SessionManager::instance().saveSession(QStringLiteral("tok-1"),
                                                           QStringLiteral("demo")));
        const ScreenCase home = caseFor(QStringLiteral("home"));
        saveLive(home);
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();

        QVERIFY(holdSavedSession());
        answer(answers(QStringLiteral("fresh")));
        const qsizetype sent = _server->requests().size();
        auto page = open(home);
        // The hold is limited to 200 ms here, so the silent store is given up on quickly; the
        // result must tell this case from a store that answered without a token.
        QVERIFY(test::await(confirmHeldSession(std::chrono::milliseconds(200)), 5000) ==
                HeldSession::StoreSilent);
        QVERIFY(!ApiClient::instance().hasToken());
        QCOMPARE(_server->requests().size(), sent);
        QCOMPARE(home.shown(page.get()), QStringLiteral("live"));

        // Releases a read that may still be waiting, and processing events lets it run to its end.
        // The token it brings comes too late: the client must stay without one and send nothing.
        Q_EMIT keyring->answer();
        QCoreApplication::processEvents();
        QVERIFY(!ApiClient::instance().hasToken());
        QCOMPARE(_server->requests().size(), sent);
    }

    // The stored user name outlives a start that finds no token; whoever signs in next sees only
    // their own saved data. A sign-in as another user erases the stored user's views before any
    // screen can show them, and a session that is not kept neither shows nor saves any.
    void savedDataBelongToTheUserWhoSignedIn_data() {
        // "keep" is the wish to stay signed in, or "refused" when the wish meets a store that
        // cannot be used. "opensOnSaved" tells whether the next home shows the earlier copy, and
        // "filesAfter" names the users who have a file once a live load has finished.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<bool>("opensOnSaved");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::newRow("another user, kept") << "bob"
                                            << "kept" << false << QStringList{"bob"};
        QTest::newRow("another user, not kept") << "bob"
                                                << "not kept" << false << QStringList();
        // A refused store ends like a session that is not kept: the files of "demo" are erased and
        // none is written for "bob".
        QTest::newRow("another user, the store refuses") << "bob"
                                                         << "refused" << false << QStringList();
        QTest::newRow("the same user, kept") << "demo"
                                             << "kept" << true << QStringList{"demo"};
        // The file of "demo" survives here, but it is neither shown nor updated.
        QTest::newRow("the same user, not kept") << "demo"
                                                 << "not kept" << false << QStringList{"demo"};
    }
    void savedDataBelongToTheUserWhoSignedIn() {
        QFETCH(QString, user);
        QFETCH(QString, keep);
        QFETCH(bool, opensOnSaved);
        QFETCH(QStringList, filesAfter);
        auto secure = std::make_unique<MemorySecureStore>();
        MemorySecureStore *keyring = secure.get();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::move(secure));
        SessionManager &session = SessionManager::instance();
        session.saveServerUrl(_server->baseUrl());
        test::await(session.saveSession(QStringLiteral("tok-1"), QStringLiteral("demo")));
        const ScreenCase home = caseFor(QStringLiteral("home"));
        saveLive(home);
        // The bytes are kept so that the end of the test can tell an untouched file from one
        // rewritten under the same name.
        QByteArray demoFile;
        {
            QFile file(savedFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            demoFile = file.readAll();
        }

        // The next start finds no token: the keyring lost it, the user name stays behind.
        test::await(keyring->remove(QStringLiteral("auth_token")));
        ApiClient::instance().clearToken();
        // The session in memory is ended as well, so what restoreSession finds comes from the
        // stores alone.
        session.endSession();
        test::await(restoreSession());
        QCOMPARE(session.getUsername(), QStringLiteral("demo"));

        // Done this late because the first session had to be stored while the keyring still
        // worked.
        if (keep == QLatin1String("refused")) keyring->setAvailable(false);
        const LoginResponse signedIn =
            LoginResponse::fromJson(JsonObject{{QStringLiteral("token"), QStringLiteral("tok-2")},
                                               {QStringLiteral("username"), user}});
        // The result tells whether the wish was met, so signing in without keeping the session
        // counts as true and the refused store as false.
        QCOMPARE(test::await(completeSignIn(&ApiClient::instance(), signedIn,
                                            keep != QLatin1String("not kept"))),
                 keep != QLatin1String("refused"));
        // With a silent server, whatever the next page shows can come from nowhere but the disk.
        answer(every(ScriptedReply::never()));
        _state->router().go(QStringLiteral("/home"));
        // Opening home must bind the order watch to the user who has just signed in, not to the
        // name left behind; the account key is made from server and user.
        QCOMPARE(_state->orderWatch().account(),
                 std::optional(OrderLedger::accountKey(_server->baseUrl(), user)));
        {
            auto page = open(home);
            // True on both sides or false on both: "live" may show just for the same user with a
            // kept session.
            QCOMPARE(home.shown(page.get()) == QLatin1String("live"), opensOnSaved);
        }
        answer(answers(QStringLiteral("fresh")));
        auto page = open(home);
        QTRY_COMPARE(home.shown(page.get()), QStringLiteral("fresh"));
        // Looks for "demo" first and "bob" second, so a row expecting both would have to list them
        // in that order.
        const auto savedUsers = [this] {
            QStringList users;
            for (const QString &name : {QStringLiteral("demo"), QStringLiteral("bob")})
                if (QFile::exists(snapshotStore()->filePath(_server->baseUrl(), name)))
                    users.append(name);
            return users;
        };
        // Waited for, because the file is written after the data are on screen.
        QTRY_COMPARE(savedUsers(), filesAfter);
        if (keep == QLatin1String("kept")) {
            // While no copy can be read, value_or supplies an empty page whose reference is an
            // empty string, so the comparison goes on trying until the new copy is on disk.
            QTRY_COMPARE(referenceOf(readSavedPage<OrderItem>(SavedViewId::RecentOrders)
                                         .value_or(SavedRecord<PaginatedResponse<OrderItem>>())
                                         .value.items),
                         QStringLiteral("fresh"));
        } else if (filesAfter.contains(QStringLiteral("demo"))) {
            // Reached by the row of the same user who is not kept. The bytes must equal those read
            // before, although the screen has loaded newer data since.
            QFile file(snapshotStore()->filePath(_server->baseUrl(), QStringLiteral("demo")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), demoFile);
        }
    }

    void savedViewsGoWhereverTheSessionEnds_data() {
        QTest::addColumn<QString>("event");
        // The event names choose a branch below; a name that matches none of the first three takes
        // the last one, which connects to another server.
        QTest::newRow("sign-out on home") << "sign-out";
        QTest::newRow("a 401 reply") << "401";
        QTest::newRow("change of server or erasure") << "forget everything";
        QTest::newRow("another server at start") << "connect";
    }
    void savedViewsGoWhereverTheSessionEnds() {
        QFETCH(QString, event);
        saveLive(caseFor(QStringLiteral("home")));
        const QString file = savedFile();
        QVERIFY(QFile::exists(file));

        if (event == QLatin1String("sign-out")) {
            // With no reply to its loads, the page has nothing new to save, so the file cannot
            // come back while the sign-out is erasing it.
            answer(every(ScriptedReply::never()));
            auto page = open(caseFor(QStringLiteral("home")), {420, 860});
            static_cast<HomeScreen *>(page.get())->logoutButton()->click();
            QTRY_VERIFY(!QFile::exists(file));
        } else if (event == QLatin1String("401")) {
            // Here the user does nothing: the refused load itself has to end the session, taking
            // the stored user name along with the file.
            answer(every(ScriptedReply::json(401, R"({"detail":"expired"})")));
            auto page = open(caseFor(QStringLiteral("home")));
            QTRY_VERIFY(!QFile::exists(file));
            QVERIFY(!SessionManager::instance().getUsername());
        } else if (event == QLatin1String("forget everything")) {
            test::await(forgetEverything());
        } else {
            // A second server listens at another address and answers the config request that
            // connecting makes. An empty string from connectServer means that it succeeded.
            ScriptedServer other;
            other.on("GET", QStringLiteral("/mobile/v1/config"),
                     ScriptedReply::json(200, "{\"site_name\":\"Other\"}"));
            QCOMPARE(test::await(connectServer(other.baseUrl())), QString());
        }
        // Repeated for all branches: the last two have no check of the file of their own, and for
        // the first two it shows that the file has stayed away.
        QVERIFY(!QFile::exists(file));
        // Nothing of the session comes back on the next screen either.
        QCOMPARE(readSavedView(SavedViewId::Profile), std::nullopt);
    }
};

QTEST_MAIN(SavedViewsTest)
#include "tst_saved_views.moc"
