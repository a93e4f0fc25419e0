/*
 * Creates an order through the panel's API, completes it with a code full of markup, and follows
 * that code through the order list, the detail page and the clipboard. The panel runs for the
 * whole class, while stores, clipboard and window are set up and closed around each test. The
 * order is created and completed before the list is opened, so the list's first load already has
 * the result.
 */
#include "e2e_app.h"
#include "recording_clipboard.h"

#include "context/router.h"
#include "screens/order_detail/order_detail_panel.h"
#include "screens/order_detail/order_detail_screen.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/orders/unlock_code_preview.h"
#include "widgets/html_view.h"
#include "widgets/terminal/terminal_button.h"

#include <QtTest>

#include <memory>

using namespace orvo;

// Following an order to its result, in the real window against the stand-in panel.
class TestOrdersJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    // Not owned: Clipboard::install() takes the object over, and this pointer is only for reading
    // back what was copied. init() renews it for each test.
    test::RecordingClipboard *_clipboard = nullptr;

    QString location() { return _e2e.location(); }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        // Orders move only when the test says so.
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("0")}),
                 qPrintable(error));
    }

    void init() {
        _e2e.installStores();
        auto clipboard = std::make_unique<test::RecordingClipboard>();
        // Taken before the move below, which leaves the unique_ptr empty.
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
    }

    void cleanup() { _e2e.close(); }

    void completedOrderShowsItsCodeInTheListAndTheDetailAndCopiesClean() {
        // The session must be stored before launch(), so that the window opens on the home page;
        // the token also serves the direct API calls.
        const QString token =
            _e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!token.isEmpty());
        _e2e.launch(QSize(420, 860));
        QCOMPARE(location(), QStringLiteral("/home"));

        const test::SimReply created = _e2e.sim().api(
            "POST", QStringLiteral("/mobile/v1/orders"),
            QJsonObject{{"service_id", 5}, {"imei", "490154203237518"}, {"quantity", 1}}, token);
        QVERIFY2(created.status < 300, created.body.constData());
        const int id = created.json().value(QStringLiteral("id")).toInt();
        QVERIFY(id > 0);
        // One code, two expected texts: the preview turns the line break into a space ("4711 0815
        // & more"), while the copy drops it ("47110815 & more"). Both decode the entity and lose
        // the trailing space.
        const test::SimReply completed =
            _e2e.sim().control(QStringLiteral("/orders/%1/complete").arg(id),
                               QJsonObject{{"code", "<b>4711</b><br/>0815 &amp; more "}});
        QVERIFY2(completed.status == 200, completed.body.constData());

        _e2e.router().go(QStringLiteral("/orders"));
        auto *orders = _e2e.page<OrdersScreen>();
        QVERIFY(orders);
        QTRY_VERIFY_WITH_TIMEOUT(!orders->flow().isLoading(), 15000);
        UnlockCodePreview *preview = nullptr;
        // The cards may be built after loading ends, so the whole search is repeated until a
        // preview has the expected text. The lambda also keeps the pointer for the click.
        QTRY_VERIFY([&] {
            for (auto *candidate : orders->findChildren<UnlockCodePreview *>())
                if (candidate->text() == QStringLiteral("4711 0815 & more")) preview = candidate;
            return preview != nullptr;
        }());

        // The preview has no action of its own: the tap opens the order like the rest of the card.
        QTest::mouseClick(preview, Qt::LeftButton, {}, preview->rect().center());
        QTRY_COMPARE(location(), QStringLiteral("/order/%1").arg(id));
        auto *detail = _e2e.page<OrderDetailScreen>();
        QVERIFY(detail);
        // The panel is null until the detail is ready, so it must be awaited before it is used.
        QTRY_VERIFY_WITH_TIMEOUT(detail->panel(), 15000);
        QVERIFY(detail->panel()->resultView()->toPlainText().contains(QStringLiteral("4711")));
        detail->panel()->copyButton()->click();
        QCOMPARE(_clipboard->copied, QStringList{QStringLiteral("47110815 & more")});

        _e2e.router().pop();
        // Compares pointers: going back must reveal the same list page, not a newly built one.
        QCOMPARE(_e2e.app()->currentPage(), orders);
    }
};

QTEST_MAIN(TestOrdersJourneys)
#include "tst_orders_journeys.moc"
