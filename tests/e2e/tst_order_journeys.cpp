#include "coro_wait.h"
#include "panel_sim.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/orvo_app_state.h"
#include "app/router.h"
#include "app/startup.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/place_order_screen.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

// The first seeded service: an IMEI of exactly 15 digits and a required "model" text field.
const QString kServicePath = QStringLiteral("/place-order/1");
const QString kImei = QStringLiteral("356938035643809");

} // namespace

// Ordering through the whole client against the real stand-in panel.
class TestOrderJourneys : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    test::PanelSim _sim;
    QString _token;
    std::unique_ptr<OrvoApp> _app;

    QString location() { return _app->state().router().location(); }

    PlaceOrderScreen *openForm() {
        _app->state().router().push(kServicePath);
        auto *screen = qobject_cast<PlaceOrderScreen *>(_app->currentPage());
        if (screen) [screen] { QTRY_VERIFY_WITH_TIMEOUT(screen->fields(), 15000); }();
        return screen;
    }

    static TerminalFieldRow *modelRow(PlaceOrderScreen *screen) {
        return screen->fields()->findChildren<TerminalFieldRow *>().at(1);
    }

    qint64 orderIdFromLocation() {
        static const QRegularExpression pattern(QStringLiteral("^/order/(\\d+)$"));
        const auto match = pattern.match(location());
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        QString error;
        // Slow order steps keep the first order pending while the journey orders again.
        QVERIFY2(_sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error,
                            {QStringLiteral("--order-speed"), QStringLiteral("3600")}),
                 qPrintable(error));
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        _token = _sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
        SessionManager::instance().saveServerUrl(_sim.baseUrl());
        test::await(SessionManager::instance().saveSession(_token, QStringLiteral("demo")));
        LocaleManager::instance().init();
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(1280, 800);
        _app->show();
        QCOMPARE(location(), QStringLiteral("/home"));
    }

    void cleanupTestCase() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void orderFailsValidationThenLandsOnItsDetail() {
        PlaceOrderScreen *screen = openForm();
        QVERIFY(screen);
        TerminalFieldRow *imei = screen->fields()->imeiField()->row();
        screen->submitButton()->click();
        QCOMPARE(imei->error(), QStringLiteral("Field required: IMEI"));
        imei->editor()->setText(kImei);
        screen->submitButton()->click();
        QCOMPARE(modelRow(screen)->error(), QStringLiteral("Field required: model"));
        modelRow(screen)->editor()->setText(QStringLiteral("A2643"));
        screen->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(orderIdFromLocation() > 0, 15000);
        const auto order = _sim.api(
            "GET",
            location().replace(QStringLiteral("/order/"), QStringLiteral("/mobile/v1/orders/")), {},
            _token);
        QCOMPARE(order.status, 200);
        QCOMPARE(order.json().value(QStringLiteral("imei")).toString(), kImei);
        // The detail took the form's place: below it is the page the form was opened from.
        QCOMPARE(_app->state().router().pages().front().match.location, QStringLiteral("/home"));
        QCOMPARE(_app->state().router().pages().size(), size_t(2));
    }

    void orderingAgainAsksAboutTheDuplicateAndPlacesASecondOrder() {
        const auto before =
            _sim.api("GET", QStringLiteral("/mobile/v1/orders?per_page=50"), {}, _token);
        const qsizetype ordersBefore =
            before.json().value(QStringLiteral("items")).toArray().size();
        const QString firstOrder = location();
        PlaceOrderScreen *screen = openForm();
        QVERIFY(screen);
        screen->fields()->imeiField()->row()->editor()->setText(kImei);
        modelRow(screen)->editor()->setText(QStringLiteral("A2643"));
        screen->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<DuplicateDialog *>(), 15000);
        auto *dialog = screen->findChild<DuplicateDialog *>();
        QTRY_VERIFY(dialog->isVisible());
        dialog->confirmButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(orderIdFromLocation() > 0, 15000);
        QVERIFY(location() != firstOrder);
        const auto after =
            _sim.api("GET", QStringLiteral("/mobile/v1/orders?per_page=50"), {}, _token);
        QCOMPARE(after.json().value(QStringLiteral("items")).toArray().size(), ordersBefore + 1);
    }
};

QTEST_MAIN(TestOrderJourneys)
#include "tst_order_journeys.moc"
