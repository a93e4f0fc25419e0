/*
 * Runs the order watch through its life without a real server, clock or desktop. A test teaches
 * the watch some orders with `learn`, changes the orders held by the fake server, fires the timer
 * by hand, and then compares the request log, the notices shown and the unseen count. The stores,
 * the notifier and the server are made anew before each test row but outlive a second `startWatch`
 * within it, which is how a restart is played. A check is asynchronous, so its results may be read
 * only once `isChecking` is false again.
 */
#include "context/order_watch.h"
#include "coro_wait.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "fake_order_source.h"
#include "manual_timer.h"
#include "recording_notifier.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace orvo;
using namespace std::chrono_literals;
using orvo::test::FakeOrderServer;
using orvo::test::FakeOrderSource;
using orvo::test::ManualTimer;
using orvo::test::ManualTimers;
using orvo::test::RecordingNotifier;
using orvo::test::watchedOrder;

using Orders = QList<OrderItem>;
// The macro specialises a Qt template, so it has to stand at global scope, ahead of the first
// `addColumn` that uses the type.
Q_DECLARE_METATYPE(Orders)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

const QString kAccount = QStringLiteral("account-a");
// Ignores the key and returns the built-in text, so the expected notices below are the fallback
// strings in the code.
const TranslateFn kEnglish = [](const QString &, const QString &fallback) { return fallback; };

} // namespace

// The order watch against a panel held in memory, a hand-driven timer and a recording notifier.
class OrderWatchTest : public QObject {
    Q_OBJECT

    FakeOrderServer *_server = nullptr;
    // Not owned: the installed `DesktopNotifier` holds the object, and this pointer only reads its
    // records.
    RecordingNotifier *_notifier = nullptr;
    std::unique_ptr<ManualTimers> _timers;
    std::unique_ptr<OrderWatch> _watch;

    // The watch is given no timer through its constructor; the tests reach the one it uses here,
    // so a watch must have been started first.
    ManualTimer &timer() { return *_timers->last(); }

    // A watch as a signed-in client has it, with `known` received by some screen.
    void startWatch(const Orders &known = {}) {
        // A second call within a test replaces the watch while the stores stay installed, so the
        // new one finds what the old one saved. The source factory refers to `_server`, which
        // therefore has to outlive the watch.
        _watch = std::make_unique<OrderWatch>(
            [this] { return std::make_unique<FakeOrderSource>(*_server); }, kEnglish);
        // The account is set before anything is learned, because the watch keeps its memory of
        // orders per account.
        _watch->setAccount(kAccount);
        _watch->learn(known);
    }

    // Firing only starts the check. `QTRY_VERIFY` then runs the event loop until the coroutine has
    // finished, so callers can compare results straight away.
    void check() {
        timer().fire();
        QTRY_VERIFY(!_watch->isChecking());
    }

private Q_SLOTS:
    // Qt Test calls this before each row of a data-driven test as well, so no row sees the memory
    // or notices of the one before.
    void init() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        auto notifier = std::make_unique<RecordingNotifier>();
        // The pointer has to be taken before the move below empties `notifier`.
        _notifier = notifier.get();
        DesktopNotifier::install(std::move(notifier));
        _timers = std::make_unique<ManualTimers>();
        _server = new FakeOrderServer;
    }

    void cleanup() {
        // The watch goes first, since its sources use the server by reference and its timer comes
        // from `_timers`.
        _watch.reset();
        _timers.reset();
        delete _server;
    }

    // `known` is what the watch has learned beforehand and `panel` what the server then holds.
    // `asked` is the exact request log in order, and each entry of `notices` is a title and a body
    // joined by `|`.
    void transitions_data() {
        QTest::addColumn<Orders>("known");
        QTest::addColumn<Orders>("panel");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("unseen");
        QTest::addColumn<bool>("stillWatching");

        const OrderItem pending = watchedOrder(1, "pending");
        // Order 1 is missing from the pending list, which is what makes the watch read it on its
        // own. The notice carries only the first line of the result, without its tags.
        QTest::newRow("open to completed")
            << Orders{pending}
            << Orders{watchedOrder(1, "completed", "<b>UNLOCK-77</b><br>second line")}
            << QStringList{"list:pending", "read:1"}
            << QStringList{"Completed · ORD-1|Service 1\nUNLOCK-77"} << 1 << false;
        QTest::newRow("open to rejected")
            << Orders{pending} << Orders{watchedOrder(1, "Rejected")}
            << QStringList{"list:pending", "read:1"} << QStringList{"Rejected · ORD-1|Service 1"}
            << 1 << false;
        // Leaving the pending list does not mean the order ended: the read finds another open
        // status, so the watch goes on silently.
        QTest::newRow("open to open")
            << Orders{pending} << Orders{watchedOrder(1, "processing")}
            << QStringList{"list:pending", "read:1"} << QStringList{} << 0 << true;
        // An order found in its list needs no read of its own, so one request settles the check.
        QTest::newRow("still listed") << Orders{pending} << Orders{pending}
                                      << QStringList{"list:pending"} << QStringList{} << 0 << true;
        QTest::newRow("unknown to completed: nothing to watch")
            << Orders{watchedOrder(1, "completed", "CODE")}
            << Orders{watchedOrder(1, "completed", "CODE")} << QStringList{} << QStringList{} << 0
            << false;
        // Order 2 had already ended when first learned, so it is neither asked about nor told.
        QTest::newRow("completed seen before stays quiet")
            << Orders{watchedOrder(2, "completed", "CODE"), pending}
            << Orders{watchedOrder(2, "completed", "CODE"), pending} << QStringList{"list:pending"}
            << QStringList{} << 0 << true;
        // Each open status is listed once, and the lists come before the reads. Both ends share
        // one notice whose title gives the count.
        QTest::newRow("two in one check")
            << Orders{pending, watchedOrder(2, "processing")}
            << Orders{watchedOrder(1, "completed", "A"), watchedOrder(2, "cancelled")}
            << QStringList{"list:pending", "list:processing", "read:1", "read:2"}
            << QStringList{"2 order results|Completed · ORD-1\nCancelled · ORD-2"} << 2 << false;

        Orders seven;
        Orders sevenDone;
        QStringList asked{"list:pending"};
        for (qint64 id = 1; id <= 7; ++id) {
            seven.append(watchedOrder(id, "pending"));
            sevenDone.append(watchedOrder(id, "completed", "C"));
            asked.append(QStringLiteral("read:%1").arg(id));
        }
        // Seven orders in one status cost one list request and seven reads. The notice names the
        // first five and sums up the rest, 7 - 5 = 2, while the badge counts all seven.
        QTest::newRow("more than five")
            << seven << sevenDone << asked
            << QStringList{"7 order results|Completed · ORD-1\nCompleted · ORD-2\nCompleted · "
                           "ORD-3\nCompleted · ORD-4\nCompleted · ORD-5\nand 2 more"}
            << 7 << false;
    }

    void transitions() {
        QFETCH(Orders, known);
        QFETCH(Orders, panel);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, notices);
        QFETCH(int, unseen);
        QFETCH(bool, stillWatching);

        startWatch(known);
        for (const OrderItem &order : panel)
            _server->put(order);
        // With no open order the timer is never active, and the empty `asked` of that row then
        // shows that nothing was requested.
        if (timer().isActive()) check();

        QCOMPARE(_server->asked, asked);
        QStringList shown;
        for (const auto &[title, body] : _notifier->shown)
            shown.append(title + u'|' + body);
        QCOMPARE(shown, notices);
        QCOMPARE(_watch->unseenCount(), unseen);
        QCOMPARE(timer().isActive(), stillWatching);
    }

    void aClickOpensWhatTheNoticeNames_data() {
        QTest::addColumn<Orders>("ended");
        QTest::addColumn<QString>("location");
        QTest::newRow("one order") << Orders{watchedOrder(4, "completed", "X")} << "/order/4";
        QTest::newRow("several") << Orders{watchedOrder(4, "completed"), watchedOrder(5, "failed")}
                                 << "/orders";
    }

    void aClickOpensWhatTheNoticeNames() {
        QFETCH(Orders, ended);
        QFETCH(QString, location);
        // The same ids in an open state: only an order known as open can later be told as ended.
        Orders open;
        for (const OrderItem &order : ended)
            open.append(watchedOrder(order.id, "pending"));
        startWatch(open);
        for (const OrderItem &order : ended)
            _server->put(order);
        check();
        QCOMPARE(_notifier->clicks.size(), 1);
        // The spy is set up after the check, so the one signal it counts comes from the click.
        QSignalSpy opened(_watch.get(), &OrderWatch::openRequested);
        // The first call fetches the stored callback, the second runs it as a click on the notice
        // would.
        _notifier->clicks.first()();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), location);
        // The click also marks the named orders as seen, both of them in the row with several.
        QCOMPARE(_watch->unseenCount(), 0);
    }

    // A screen's own load that shows an order ended tells the user as well, once.
    void anOrdinaryLoadAnnouncesOnce() {
        startWatch({watchedOrder(1, "processing")});
        _watch->learn({watchedOrder(1, "completed", "CODE-1")});
        // The second load brings the same end again. The first one already moved the order out of
        // the open ones, so nothing more is told or counted.
        _watch->learn({watchedOrder(1, "completed", "CODE-1")});
        QCOMPARE(_notifier->shown.size(), 1);
        QCOMPARE(_watch->unseenCount(), 1);
        QVERIFY(!timer().isActive());
    }

    void nothingIsAnnouncedTwiceAcrossRestarts() {
        startWatch({watchedOrder(1, "pending")});
        _server->put(watchedOrder(1, "completed", "CODE-1"));
        check();
        QCOMPARE(_notifier->shown.size(), 1);

        // Acts as a restart followed by a screen's load of the finished order. The unseen result
        // comes back from the store, but the notice does not.
        startWatch({watchedOrder(1, "completed", "CODE-1")});
        QCOMPARE(_notifier->shown.size(), 1);
        QCOMPARE(_watch->unseenCount(), 1);
        _watch->markSeen(1);
        // Another restart shows that `markSeen` was saved and did not just change the running
        // watch.
        startWatch();
        QCOMPARE(_watch->unseenCount(), 0);
    }

    // Open orders learned before a restart are still watched after it, without a screen's load.
    void openOrdersAreRememberedAcrossRestarts() {
        startWatch({watchedOrder(3, "processing")});
        startWatch();
        QVERIFY(timer().isActive());
        _server->put(watchedOrder(3, "completed", "X"));
        check();
        // The request names the processing list, so the order's last status was remembered along
        // with its id.
        QCOMPARE(_server->asked, (QStringList{"list:processing", "read:3"}));
        QCOMPARE(_notifier->shown.size(), 1);
    }

    void eachAccountHasItsOwnMemory() {
        startWatch({watchedOrder(1, "pending")});
        _watch->setAccount(QStringLiteral("account-b"));
        QVERIFY(!timer().isActive());
        // For account-b this order was never open, so its end is no news there. Back on the first
        // account it is still known as pending, and the same load brings the notice.
        _watch->learn({watchedOrder(1, "completed")});
        QCOMPARE(_notifier->shown.size(), 0);
        _watch->setAccount(kAccount);
        _watch->learn({watchedOrder(1, "completed")});
        QCOMPARE(_notifier->shown.size(), 1);
    }

    // A session that is not kept ends with the process, and so does the watch's memory of it:
    // the open orders are still known to a watch made again meanwhile, but nothing reaches the
    // preferences.
    void onlyAKeptSessionRemembersOnDisk_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void onlyAKeptSessionRemembersOnDisk() {
        QFETCH(bool, kept);
        SessionManager &session = SessionManager::instance();
        session.beginSession(QStringLiteral("bob"));
        // Saving the token is what makes the session a kept one; without this step it lives only
        // as long as the process.
        if (kept) test::await(session.saveSession(QStringLiteral("tok"), QStringLiteral("bob")));
        startWatch({watchedOrder(1, "pending")});
        startWatch();
        QCOMPARE(_watch->openCount(), 1);
        // The account string itself is the preferences key, so a valid value there means that the
        // memory was written.
        QCOMPARE(session.preferences().value(kAccount).isValid(), kept);
        // As the next start finds it: the kept session again, or a new sign-in.
        session.endSession();
        if (kept)
            session.resumeStoredSession();
        else
            session.beginSession(QStringLiteral("bob"));
        startWatch();
        QCOMPARE(_watch->openCount(), kept ? 1 : 0);
    }

    void idleWatchAsksNothing() {
        startWatch({watchedOrder(1, "completed")});
        QVERIFY(!timer().isActive());
        // An inactive timer alone could have been started and stopped again; the count of starts
        // rules that out.
        QCOMPARE(timer().starts, 0);
    }

    void intervalFollowsTheSetting_data() {
        QTest::addColumn<int>("minutes");
        QTest::newRow("default") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
        QTest::newRow("fifteen") << 15;
    }

    void intervalFollowsTheSetting() {
        QFETCH(int, minutes);
        startWatch({watchedOrder(1, "pending")});
        QCOMPARE(timer().lastInterval, std::chrono::milliseconds(1min));
        // The new interval applies to the waiting timer at once, with no check in between.
        _watch->setSettings({.notify = true, .intervalMinutes = minutes});
        QCOMPARE(timer().lastInterval, std::chrono::milliseconds(std::chrono::minutes(minutes)));
    }

    // Each failed check doubles the wait up to fifteen minutes; one good check restores it.
    void failuresBackOff() {
        startWatch({watchedOrder(1, "pending")});
        // The order must be on the panel as pending, or the good check at the end would find it
        // gone, forget it and stop the timer.
        _server->put(watchedOrder(1, "pending"));
        _server->failures = 6;
        QList<std::chrono::milliseconds> waits;
        for (int i = 0; i < 6; ++i) {
            check();
            waits.append(timer().lastInterval);
        }
        // The one-minute interval doubles to 2, 4 and 8; the next step would be 16 and is held at
        // 15 from then on.
        QCOMPARE(waits, (QList<std::chrono::milliseconds>{2min, 4min, 8min, 15min, 15min, 15min}));
        check();
        QCOMPARE(timer().lastInterval, std::chrono::milliseconds(1min));
        QVERIFY(timer().isActive());
    }

    void oneCheckAtATime() {
        startWatch({watchedOrder(1, "pending"), watchedOrder(2, "processing")});
        // While the server is holding, the first request stays unanswered, so the second firing
        // meets a check that is still running and must not start another.
        _server->holding = true;
        timer().fire();
        timer().fire();
        QCOMPARE(_server->asked, QStringList{"list:pending"});
        _server->release();
        QTRY_VERIFY(!_watch->isChecking());
        QCOMPARE(_server->mostInFlight, 1);
    }

    // What ends the session or the watch while a check waits drops its answer.
    void stopsDropTheCheckInFlight_data() {
        // The number picks the branch of the `switch` in the test.
        QTest::addColumn<int>("stop");
        QTest::newRow("sign-out") << 0;
        QTest::newRow("another account") << 1;
        QTest::newRow("update gate") << 2;
        QTest::newRow("notifications off") << 3;
    }

    void stopsDropTheCheckInFlight() {
        QFETCH(int, stop);
        startWatch({watchedOrder(1, "pending")});
        // The order has really ended on the server, so a check that went on after the stop would
        // read it and show a notice.
        _server->put(watchedOrder(1, "completed", "CODE"));
        _server->holding = true;
        timer().fire();
        QVERIFY(_watch->isChecking());
        switch (stop) {
        case 0:
            _watch->setAccount(std::nullopt);
            break;
        case 1:
            _watch->setAccount(QStringLiteral("account-b"));
            break;
        case 2:
            _watch->setPaused(true);
            break;
        default:
            _watch->setSettings({.notify = false, .intervalMinutes = 1});
            break;
        }
        // The stop itself ends the check; it does not wait for the held answer, which is released
        // only below.
        QVERIFY(!_watch->isChecking());
        QVERIFY(!timer().isActive());
        _server->release();
        // Gives a late answer time to arrive. A check that still used it would follow the list
        // with `read:1`, which the log below excludes.
        QTest::qWait(20);
        QCOMPARE(_server->asked, QStringList{"list:pending"});
        QCOMPARE(_notifier->shown.size(), 0);
        QCOMPARE(_watch->unseenCount(), 0);
    }

    // The results told on the desktop go with the session they were told in, however it ends;
    // signing in, or the same account again, takes nothing back.
    void theEndOfASessionWithdrawsItsResults_data() {
        // An empty string stands for no account, as the column holds plain strings; the test turns
        // it into `std::nullopt`.
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("withdrawals");
        QTest::newRow("signed out") << QString() << 1;
        QTest::newRow("another account") << QStringLiteral("account-b") << 1;
        QTest::newRow("the same account") << kAccount << 0;
    }

    void theEndOfASessionWithdrawsItsResults() {
        QFETCH(QString, next);
        QFETCH(int, withdrawals);
        startWatch({watchedOrder(1, "pending")});
        // `startWatch` has just gone from no account to one, and that change withdraws nothing.
        QCOMPARE(_notifier->withdrawals, 0);
        _server->put(watchedOrder(1, "completed", "CODE"));
        check();
        QCOMPARE(_notifier->shown.size(), 1);
        _watch->setAccount(next.isEmpty() ? std::nullopt : std::optional(next));
        QCOMPARE(_notifier->withdrawals, withdrawals);
    }

    // The client's own handlers act on these statuses; the watch only stops asking.
    void sessionStatusesStopTheWatch_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("426") << 426;
    }

    // Other failures lengthen the wait and try again. After these statuses the timer stays off,
    // and even a forced firing sends no request until the account is set anew.
    void sessionStatusesStopTheWatch() {
        QFETCH(int, status);
        startWatch({watchedOrder(1, "pending")});
        _server->failures = 1;
        _server->failureStatus = status;
        check();
        QVERIFY(!timer().isActive());
        timer().fire();
        QCOMPARE(_server->asked.size(), 1);
        // A new session starts afresh.
        _watch->setAccount(std::nullopt);
        _watch->setAccount(kAccount);
        // Nothing was learned again, so the open order came from the account's saved memory.
        QVERIFY(timer().isActive());
    }

    // Turning notifications off stops the polling and the notices, but loads made by screens still
    // feed the unseen count.
    void switchedOffTheBadgeStillCounts() {
        startWatch({watchedOrder(1, "pending")});
        _watch->setSettings({.notify = false, .intervalMinutes = 1});
        QVERIFY(!timer().isActive());
        QSignalSpy counted(_watch.get(), &OrderWatch::unseenCountChanged);
        _watch->learn({watchedOrder(1, "completed", "CODE")});
        QCOMPARE(_notifier->shown.size(), 0);
        QCOMPARE(_watch->unseenCount(), 1);
        QCOMPARE(counted.size(), 1);
        _watch->setSettings({.notify = true, .intervalMinutes = 1});
        QCOMPARE(WatchSettings::load(SessionManager::instance().preferences()).notify, true);
    }

    // Every page of a crowded status is read, so an order ending anywhere in it is told at once;
    // the pages read per status are bounded all the same.
    void everyPageOfAnOpenStatusIsRead_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<QList<qint64>>("ending");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("told");
        QTest::addColumn<int>("unseen");

        // The log writes the first page without a number and later ones with it, so three pages
        // read `list:pending`, `list:pending:2`, `list:pending:3`.
        const auto pages = [](int count) {
            QStringList lists{"list:pending"};
            for (int page = 2; page <= count; ++page)
                lists.append(QStringLiteral("list:pending:%1").arg(page));
            return lists;
        };
        QTest::newRow("one full page, the oldest ends")
            << 50 << QList<qint64>{1} << pages(1) << 1 << 1 << 1;
        // Once order 1 has ended, 119 are still pending, which fill pages of 50, 50 and 19.
        QTest::newRow("three pages, the oldest ends")
            << 120 << QList<qint64>{1} << pages(3) << 1 << 1 << 1;
        QTest::newRow("three pages, the newest ends")
            << 120 << QList<qint64>{120} << pages(3) << 1 << 1 << 1;
        QList<qint64> most;
        for (qint64 id = 1; id <= 150; ++id)
            most.append(id);
        // Every end is told; the badge keeps the newest hundred unseen results.
        QTest::newRow("a bulk run of 200, 150 end") << 200 << most << pages(1) << 150 << 150 << 100;
        // The lists are cut off at the page limit with orders left over. An order missing from
        // them may simply be on a page not read, so nothing is read singly and order 1 stays open.
        QTest::newRow("beyond the pages of one check")
            << (OrderWatch::kMaxPagesPerStatus * 50 + 20) << QList<qint64>{1}
            << pages(OrderWatch::kMaxPagesPerStatus) << 0 << 0 << 0;
    }

    void everyPageOfAnOpenStatusIsRead() {
        QFETCH(int, open);
        QFETCH(QList<qint64>, ending);
        QFETCH(QStringList, lists);
        QFETCH(int, reads);
        QFETCH(int, told);
        QFETCH(int, unseen);

        Orders known;
        for (qint64 id = 1; id <= open; ++id) {
            known.append(watchedOrder(id, "pending"));
            _server->put(known.constLast());
        }
        startWatch(known);
        for (const qint64 id : ending)
            _server->put(watchedOrder(id, "completed", "CODE"));
        check();

        QStringList asked = _server->asked;
        // Splits the log at the first single read. Everything before it must be the list pages,
        // which also proves that the lists are finished first.
        const auto firstRead = std::find_if(asked.cbegin(), asked.cend(), [](const QString &q) {
            return q.startsWith(QLatin1String("read:"));
        });
        QCOMPARE(QStringList(asked.cbegin(), firstRead), lists);
        QCOMPARE(int(asked.cend() - firstRead), reads);
        QCOMPARE(_watch->unseenCount(), unseen);
        // However many orders end, one check shows one notice at most.
        QCOMPARE(int(_notifier->shown.size()), told > 0 ? 1 : 0);
        QCOMPARE(_watch->openCount(), open - told);
        QCOMPARE(timer().lastInterval, std::chrono::milliseconds(1min));
    }

    // A copy that still says "open" after the order ended (a page loaded before, a saved list)
    // neither reopens the order nor makes its end be told again.
    void aStaleCopyNeverReopensAnEndedOrder_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("same run") << false;
        QTest::newRow("after a restart") << true;
    }

    void aStaleCopyNeverReopensAnEndedOrder() {
        QFETCH(bool, restart);
        startWatch({watchedOrder(1, "pending")});
        _server->put(watchedOrder(1, "completed", "CODE-1"));
        check();
        QCOMPARE(_notifier->shown.size(), 1);
        // After a restart the watch knows of the end only from the store, so this row checks that
        // ended orders are saved too.
        if (restart) startWatch();

        // The stale copy must be ignored: taking it would start the timer again, and the completed
        // copy below would then count as a new end.
        _watch->learn({watchedOrder(1, "pending")});
        QCOMPARE(_watch->openCount(), 0);
        QVERIFY(!timer().isActive());
        _watch->learn({watchedOrder(1, "completed", "CODE-1")});
        QCOMPARE(_notifier->shown.size(), 1);
        QCOMPARE(_watch->unseenCount(), 1);
    }

    // Reading one order that left the lists may be refused on its own; the other orders are still
    // read and told, and only what speaks for the whole server fails the check.
    void oneOrdersRefusalDoesNotBlockTheCheck_data() {
        // No value means the server gave no answer at all, as opposed to answering with an error
        // status.
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<bool>("isolated");
        QTest::addColumn<int>("checksUntilForgotten");

        // A refusal that might pass is put up with for a set number of checks before the order is
        // dropped.
        QTest::newRow("403 forbidden")
            << std::optional<int>(403) << true << OrderWatch::kRefusalsBeforeForgetting;
        QTest::newRow("400 bad request")
            << std::optional<int>(400) << true << OrderWatch::kRefusalsBeforeForgetting;
        QTest::newRow("a reply that cannot be read")
            << std::optional<int>(200) << true << OrderWatch::kRefusalsBeforeForgetting;
        // For 410 and 404 a single answer is enough, since the order no longer exists.
        QTest::newRow("410 gone") << std::optional<int>(410) << true << 1;
        QTest::newRow("404 not found") << std::optional<int>(404) << true << 1;
        // These concern the server as a whole, so the check fails and the last column is not used.
        QTest::newRow("429 too many requests") << std::optional<int>(429) << false << 0;
        QTest::newRow("500 server error") << std::optional<int>(500) << false << 0;
        QTest::newRow("no answer") << std::optional<int>() << false << 0;
    }

    void oneOrdersRefusalDoesNotBlockTheCheck() {
        QFETCH(std::optional<int>, status);
        QFETCH(bool, isolated);
        QFETCH(int, checksUntilForgotten);

        startWatch({watchedOrder(1, "pending"), watchedOrder(2, "pending")});
        // Order 1 has left the pending list without ending, so the watch has to read it singly and
        // runs into the refusal.
        _server->put(watchedOrder(1, "processing"));
        _server->put(watchedOrder(2, "completed", "CODE-2"));
        _server->refusals.insert(1, status);
        check();

        QCOMPARE(_server->asked.mid(0, 2), (QStringList{"list:pending", "read:1"}));
        // Order 1 is read first, so order 2 is never reached here, and the wait doubles from one
        // minute to two as after other failed checks.
        if (!isolated) {
            QVERIFY(!_server->asked.contains("read:2"));
            QCOMPARE(_notifier->shown.size(), 0);
            QCOMPARE(timer().lastInterval, std::chrono::milliseconds(2min));
            return;
        }
        QCOMPARE(_server->asked.mid(2), QStringList{"read:2"});
        QCOMPARE(_notifier->shown.size(), 1);
        QCOMPARE(_watch->unseenCount(), 1);
        QCOMPARE(timer().lastInterval, std::chrono::milliseconds(1min));
        // One check has already run, so counting starts at 1. A limit of n means n - 1 more
        // checks, with the order still open before each; a limit of 1 skips the loop.
        for (int checks = 1; checks < checksUntilForgotten; ++checks) {
            QCOMPARE(_watch->openCount(), 1);
            check();
        }
        QCOMPARE(_watch->openCount(), 0);
        QVERIFY(!timer().isActive());
    }

    void markAllSeenClearsEveryResult() {
        startWatch({watchedOrder(1, "pending"), watchedOrder(2, "processing")});
        _watch->learn({watchedOrder(1, "completed"), watchedOrder(2, "rejected")});
        QCOMPARE(_watch->unseenCount(), 2);
        QSignalSpy counted(_watch.get(), &OrderWatch::unseenCountChanged);
        _watch->markAllSeen();
        QCOMPARE(_watch->unseenCount(), 0);
        QCOMPARE(counted.size(), 1);
        QCOMPARE(counted.first().first().toInt(), 0);
        // With nothing left unseen the count does not change, so no second signal is sent.
        _watch->markAllSeen();
        QCOMPARE(counted.size(), 1);
        startWatch();
        QCOMPARE(_watch->unseenCount(), 0);
    }

    // The server never gets order 9, so neither the list nor the read finds it. It is dropped
    // after one check without a notice, as no end was seen.
    void ordersGoneFromThePanelAreForgotten() {
        startWatch({watchedOrder(9, "pending")});
        check();
        QCOMPARE(_server->asked, (QStringList{"list:pending", "read:9"}));
        QVERIFY(!timer().isActive());
        QCOMPARE(_notifier->shown.size(), 0);
    }
};

// The checks and `qWait` need an event loop, which this macro's `QCoreApplication` supplies
// without a display.
QTEST_GUILESS_MAIN(OrderWatchTest)
#include "tst_order_watch.moc"
