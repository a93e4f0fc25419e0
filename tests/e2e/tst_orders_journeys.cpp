#include "coro_wait.h"
#include "panel_sim.h"
#include "recording_clipboard.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/orvo_app_state.h"
#include "app/router.h"
#include "app/startup.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"
#include "screens/order_detail/order_detail_panel.h"
#include "screens/order_detail/order_detail_screen.h"
#include "screens/orders/orders_screen.h"
#include "screens/orders/unlock_code_preview.h"
#include "widgets/html_view.h"
#include "widgets/terminal/terminal_button.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;

// Following an order to its result, in the real window against the stand-in panel.
class TestOrdersJourneys : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    test::PanelSim _sim;
    test::RecordingClipboard *_clipboard = nullptr;
    std::unique_ptr<OrvoApp> _app;

    QString location() { return _app->state().router().location(); }

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        QString error;
        // Orders move only when the test says so.
        QVERIFY2(_sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error,
                            {QStringLiteral("--order-speed"), QStringLiteral("0")}),
                 qPrintable(error));
    }

    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        auto clipboard = std::make_unique<test::RecordingClipboard>();
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
    }

    void cleanup() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void completedOrderShowsItsCodeInTheListAndTheDetailAndCopiesClean() {
        const QString token = _sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!token.isEmpty());
        SessionManager::instance().saveServerUrl(_sim.baseUrl());
        test::await(SessionManager::instance().saveSession(token, QStringLiteral("demo")));
        LocaleManager::instance().init();
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(420, 860);
        _app->show();
        QCOMPARE(location(), QStringLiteral("/home"));

        const test::SimReply created = _sim.api(
            "POST", QStringLiteral("/mobile/v1/orders"),
            QJsonObject{{"service_id", 5}, {"imei", "490154203237518"}, {"quantity", 1}}, token);
        QVERIFY2(created.status < 300, created.body.constData());
        const int id = created.json().value(QStringLiteral("id")).toInt();
        QVERIFY(id > 0);
        const test::SimReply completed =
            _sim.control(QStringLiteral("/orders/%1/complete").arg(id),
                         QJsonObject{{"code", "<b>4711</b><br/>0815 &amp; more "}});
        QVERIFY2(completed.status == 200, completed.body.constData());

        _app->state().router().go(QStringLiteral("/orders"));
        auto *orders = qobject_cast<OrdersScreen *>(_app->currentPage());
        QVERIFY(orders);
        QTRY_VERIFY_WITH_TIMEOUT(!orders->state().isLoading, 15000);
        UnlockCodePreview *preview = nullptr;
        QTRY_VERIFY([&] {
            for (auto *candidate : orders->findChildren<UnlockCodePreview *>())
                if (candidate->text() == QStringLiteral("4711 0815 & more")) preview = candidate;
            return preview != nullptr;
        }());

        // The preview has no action of its own: the tap opens the order like the rest of the card.
        QTest::mouseClick(preview, Qt::LeftButton, {}, preview->rect().center());
        QTRY_COMPARE(location(), QStringLiteral("/order/%1").arg(id));
        auto *detail = qobject_cast<OrderDetailScreen *>(_app->currentPage());
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(detail->panel(), 15000);
        QVERIFY(detail->panel()->resultView()->toPlainText().contains(QStringLiteral("4711")));
        detail->panel()->copyButton()->click();
        QCOMPARE(_clipboard->copied, QStringList{QStringLiteral("47110815 & more")});

        _app->state().router().pop();
        QCOMPARE(_app->currentPage(), orders);
    }
};

QTEST_MAIN(TestOrdersJourneys)
#include "tst_orders_journeys.moc"
