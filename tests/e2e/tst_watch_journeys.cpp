/*
 * Follows orders from the order form to the desktop notification in one client that stays up
 * across the tests, apart from one deliberate restart. A test places an order through the form,
 * ends it through the simulator's control endpoint, then fires the watch's timer by hand so that
 * the watch asks the panel. The recorded notifications, the badge, the order list and the location
 * are then compared with what the panel reports. Panel, session and recorder are shared, so later
 * tests count notifications relative to what was there before.
 */
#include "e2e_app.h"
#include "manual_timer.h"
#include "recording_notifier.h"

#include "app/responsive_shell.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "screens/home/home_screen.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/place_order_screen.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace orvo;

namespace {

// The first seeded service: an IMEI of exactly 15 digits and a required "model" text field.
const QString kServicePath = QStringLiteral("/place-order/1");
const QString kImei = QStringLiteral("356938035643809");

} // namespace

// The order watch in the whole client against the stand-in panel: the sim ends orders only when
// told to, the watch's timer ticks by hand and notifications are recorded.
class TestWatchJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    test::ManualTimers _timers;
    // Not owned: install() takes over the object, and this pointer is kept to read what was
    // recorded.
    test::RecordingNotifier *_notifier = nullptr;
    QString _token;

    OrderWatch &watch() { return _e2e.app()->state().orderWatch(); }
    // Null while the watch has no timer, hence the pointer check before isActive() in the waits.
    test::ManualTimer *watchTimer() { return watch().findChild<test::ManualTimer *>(); }

    // The pattern is anchored at both ends: "/order/17" gives 17, while "/orders" or "/home" gives
    // 0, which callers read as no order open.
    qint64 orderIdFromLocation() {
        static const QRegularExpression pattern(QStringLiteral("^/order/(\\d+)$"));
        const auto match = pattern.match(_e2e.location());
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    // Returns 0 as soon as a step fails or times out. The QtTest check macros return without a
    // value and so cannot be used here; callers must check that the id is above 0.
    qint64 placeOrder() {
        _e2e.router().push(kServicePath);
        auto *screen = _e2e.page<PlaceOrderScreen>();
        if (!screen) return 0;
        // The form's fields appear some time after the page does, so nothing can be typed before
        // fields() is set.
        if (!QTest::qWaitFor([screen] { return screen->fields() != nullptr; }, 15000)) return 0;
        screen->fields()->imeiField()->row()->editor()->setText(kImei);
        // Takes the second field row as the model, so it depends on the order in which the
        // service's fields are laid out.
        screen->fields()->findChildren<TerminalFieldRow *>().at(1)->editor()->setText("A2643");
        screen->submitButton()->click();
        // The client moves to the new order's page once the order is created, and the id is read
        // from that location.
        if (!QTest::qWaitFor([this] { return orderIdFromLocation() > 0; }, 15000)) return 0;
        return orderIdFromLocation();
    }

    // A result of -1 means there is no Orders entry at all, which keeps it apart from an entry
    // whose badge is 0.
    int ordersBadge() {
        for (const NavItem &item : ResponsiveShell::navItems(_e2e.app()->state()))
            if (item.path == QLatin1String("/orders")) return item.badge;
        return -1;
    }

    // Reads the list held by the Orders screen, so that screen must be the current page. An order
    // not listed yet gives an empty string, which lets a retrying comparison wait for the load.
    QString shownStatus(qint64 id) {
        for (const OrderItem &shown : _e2e.page<OrdersScreen>()->flow().orders())
            if (shown.id == id) return shown.status;
        return {};
    }

    // Asks the panel directly, past the client, so that expected values come from a second source.
    QJsonObject order(qint64 id) {
        return _e2e.sim()
            .api("GET", QStringLiteral("/mobile/v1/orders/%1").arg(id), {}, _token)
            .json();
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("0")}),
                 qPrintable(error));
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        auto notifier = std::make_unique<test::RecordingNotifier>();
        _notifier = notifier.get();
        DesktopNotifier::install(std::move(notifier));
        _e2e.installStores();
        // The session is remembered before launch; arriving at /home rather than at the login page
        // shows that the client picked it up.
        _token = _e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
        _e2e.launch();
        QCOMPARE(_e2e.location(), QStringLiteral("/home"));
    }

    void cleanupTestCase() { _e2e.close(); }

    void aCompletedOrderIsToldOnceAndOpensItsDetail() {
        const qint64 id = placeOrder();
        QVERIFY(id > 0);
        // Learned from the created order's reply: no request of its own was needed for that.
        QTRY_VERIFY(watchTimer() && watchTimer()->isActive());
        QCOMPARE(watchTimer()->lastInterval, std::chrono::milliseconds(std::chrono::minutes(1)));
        _e2e.router().go(QStringLiteral("/orders"));
        QTRY_COMPARE_WITH_TIMEOUT(shownStatus(id), QStringLiteral("pending"), 15000);
        // Taken once the list shows the order as pending, so that the initial load is not counted
        // in the later comparison.
        const int loads = _e2e.page<OrdersScreen>()->flow().ordersVersion();

        QCOMPARE(_e2e.sim()
                     .control(QStringLiteral("/orders/%1/end").arg(id),
                              {{"status", "completed"},
                               {"code", "NCK: <b>4512 8890</b><br>Enter it at the PIN prompt"}})
                     .status,
                 200);
        // Stands in for the minute passing: the watch checks the panel now, and the notification
        // follows once the reply is in.
        watchTimer()->fire();
        QTRY_COMPARE_WITH_TIMEOUT(_notifier->shown.size(), 1, 15000);
        const QJsonObject ended = order(id);
        QCOMPARE(_notifier->shown.first().first,
                 QStringLiteral("Completed · ") + ended.value("reference_id").toString());
        // Only the first line of the code is shown, without its tags: "NCK: <b>4512
        // 8890</b><br>Enter it…" becomes "NCK: 4512 8890" under the service name.
        QCOMPARE(_notifier->shown.first().second,
                 ended.value("service_name").toString() + QStringLiteral("\nNCK: 4512 8890"));
        QCOMPARE(watch().unseenCount(), 1);
        QCOMPARE(ordersBadge(), 1);
        // The finished order no longer keeps the timer running.
        QVERIFY(!watchTimer()->isActive());
        // The list shown took the new state in place.
        QCOMPARE(shownStatus(id), QStringLiteral("completed"));
        QCOMPARE(_e2e.page<OrdersScreen>()->flow().ordersVersion(), loads + 1);

        // clicks holds callables: first() picks the one recorded for this message, and the second
        // pair of parentheses runs it as a click would.
        _notifier->clicks.first()();
        QTRY_COMPARE(_e2e.location(), QStringLiteral("/order/%1").arg(id));
        // Opening the order's page counts as seeing the result, so the unseen count and the badge
        // both drop to 0.
        QCOMPARE(watch().unseenCount(), 0);
        QCOMPARE(ordersBadge(), 0);
    }

    // What was told before a restart is not told again; an order that ended while the client was
    // closed is told once, from the first live load that shows it.
    void aRestartTellsNothingAgain() {
        const qint64 id = placeOrder();
        QVERIFY(id > 0);
        QTRY_VERIFY(watchTimer() && watchTimer()->isActive());
        const int before = int(_notifier->shown.size());
        // The client is closed before the order ends, so the running watch cannot learn of the
        // ending; only the next start can.
        _e2e.close();
        QCOMPARE(_e2e.sim()
                     .control(QStringLiteral("/orders/%1/end").arg(id), {{"status", "completed"}})
                     .status,
                 200);

        _e2e.restart();
        QCOMPARE(_e2e.location(), QStringLiteral("/home"));
        // Waits until Home has finished loading and no longer shows its saved content, since saved
        // content cannot contain the ending.
        QTRY_VERIFY_WITH_TIMEOUT(_e2e.page<HomeScreen>() && !_e2e.page<HomeScreen>()->isLoading() &&
                                     !_e2e.page<HomeScreen>()->saved().isShown(),
                                 15000);
        // After the restart there may be no active timer. If there is one, a further check is run
        // to its end, so that a repeated message would be recorded before the count below.
        if (watchTimer() && watchTimer()->isActive()) {
            watchTimer()->fire();
            QTRY_VERIFY_WITH_TIMEOUT(!watch().isChecking(), 15000);
        }
        // Exactly one more: the order from the earlier test stays silent, and this one is not told
        // twice.
        QCOMPARE(int(_notifier->shown.size()), before + 1);
        QCOMPARE(_notifier->shown.last().first,
                 QStringLiteral("Completed · ") + order(id).value("reference_id").toString());
        QCOMPARE(watch().openCount(), 0);
    }

    // The panel's other endings, and the open-status lists the watch asks for.
    void thePanelEndsOrdersEveryWayAndListsOpenOnes_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("rejected") << "rejected";
        QTest::newRow("cancelled") << "cancelled";
    }

    void thePanelEndsOrdersEveryWayAndListsOpenOnes() {
        QFETCH(QString, ending);
        const qint64 id = placeOrder();
        QVERIFY(id > 0);
        const auto pending = _e2e.sim().api(
            "GET", QStringLiteral("/mobile/v1/orders?per_page=50&status_filter=pending"), {},
            _token);
        bool listed = false;
        for (const auto &item : pending.json().value("items").toArray()) {
            // The filter has to hold for each item returned, not just for the order placed here.
            QCOMPARE(item.toObject().value("status").toString(), QStringLiteral("pending"));
            listed = listed || item.toObject().value("id").toInteger() == id;
        }
        QVERIFY(listed);
        _e2e.router().go(QStringLiteral("/home"));
        const int before = int(_notifier->shown.size());
        QCOMPARE(_e2e.sim()
                     .control(QStringLiteral("/orders/%1/end").arg(id), {{"status", ending}})
                     .status,
                 200);
        QCOMPARE(order(id).value("status").toString(), ending);
        // Ending the same order again is refused with 409, because it is no longer open.
        QCOMPARE(_e2e.sim()
                     .control(QStringLiteral("/orders/%1/end").arg(id), {{"status", ending}})
                     .status,
                 409);
        watchTimer()->fire();
        QTRY_COMPARE_WITH_TIMEOUT(int(_notifier->shown.size()), before + 1, 15000);
        // Only the reference at the end of the title is compared, which leaves the wording for
        // each ending free.
        QVERIFY(_notifier->shown.last().first.endsWith(order(id).value("reference_id").toString()));
    }
};

QTEST_MAIN(TestWatchJourneys)
#include "tst_watch_journeys.moc"
