/*
 * Places orders through the client's own window and checks the outcome against the simulated
 * panel's API. The panel and the window are started once, so both journeys share one session, one
 * router and one set of orders. They depend on their order of declaration, which Qt Test follows:
 * the first leaves the window on its new order, and the second repeats the same service and IMEI
 * to meet the duplicate question. Both learn the number of the placed order from the router's
 * location.
 */
#include "e2e_app.h"

#include "context/router.h"
#include "screens/place_order/duplicate_dialog.h"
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

// Ordering through the whole client against the real stand-in panel.
class TestOrderJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    QString _token;

    QString location() { return _e2e.location(); }

    // The fields may appear later than the page, so the wait sits here for both journeys. The QTRY
    // macro leaves its function with a bare return, which a function returning a pointer does not
    // accept; hence the void lambda.
    PlaceOrderScreen *openForm() {
        _e2e.router().push(kServicePath);
        auto *screen = _e2e.page<PlaceOrderScreen>();
        if (screen) [screen] { QTRY_VERIFY_WITH_TIMEOUT(screen->fields(), 15000); }();
        return screen;
    }

    // Counts on the model's row being the second field row of the form. The fields must exist
    // already, so call it only after openForm().
    static TerminalFieldRow *modelRow(PlaceOrderScreen *screen) {
        return screen->fields()->findChildren<TerminalFieldRow *>().at(1);
    }

    // Zero means "not on an order page", so callers can poll for a value above zero. "/order/12"
    // gives 12, while "/place-order/1" gives 0 because the pattern is anchored at both ends.
    qint64 orderIdFromLocation() {
        static const QRegularExpression pattern(QStringLiteral("^/order/(\\d+)$"));
        const auto match = pattern.match(location());
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        // Slow order steps keep the first order pending while the journey orders again.
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("3600")}),
                 qPrintable(error));
        _e2e.installStores();
        // Kept so that the journeys can ask the panel directly, beside what the window shows.
        _token = _e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
        _e2e.launch();
        QCOMPARE(location(), QStringLiteral("/home"));
    }

    void cleanupTestCase() { _e2e.close(); }

    void orderFailsValidationThenLandsOnItsDetail() {
        PlaceOrderScreen *screen = openForm();
        QVERIFY(screen);
        TerminalFieldRow *imei = screen->fields()->imeiField()->row();
        // The empty form names only the IMEI; the model is asked for on the next try, once the
        // IMEI is filled in.
        screen->submitButton()->click();
        QCOMPARE(imei->error(), QStringLiteral("Field required: IMEI"));
        imei->editor()->setText(kImei);
        screen->submitButton()->click();
        QCOMPARE(modelRow(screen)->error(), QStringLiteral("Field required: model"));
        modelRow(screen)->editor()->setText(QStringLiteral("A2643"));
        screen->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(orderIdFromLocation() > 0, 15000);
        // Turns "/order/12" into "/mobile/v1/orders/12", so the panel itself confirms what was
        // stored.
        const auto order = _e2e.sim().api(
            "GET",
            location().replace(QStringLiteral("/order/"), QStringLiteral("/mobile/v1/orders/")), {},
            _token);
        QCOMPARE(order.status, 200);
        QCOMPARE(order.json().value(QStringLiteral("imei")).toString(), kImei);
        // The detail took the form's place: below it is the page the form was opened from.
        QCOMPARE(_e2e.router().pages().front().match.location, QStringLiteral("/home"));
        // Had the form stayed on the stack, there would be three pages: home, form and detail.
        QCOMPARE(_e2e.router().pages().size(), size_t(2));
    }

    void orderingAgainAsksAboutTheDuplicateAndPlacesASecondOrder() {
        const auto before =
            _e2e.sim().api("GET", QStringLiteral("/mobile/v1/orders?per_page=50"), {}, _token);
        // Both counts read a single page of 50 entries, so the comparison needs the account to
        // stay below that number.
        const qsizetype ordersBefore =
            before.json().value(QStringLiteral("items")).toArray().size();
        // Still the detail page where the first journey ended; it must be read before openForm()
        // moves the router.
        const QString firstOrder = location();
        PlaceOrderScreen *screen = openForm();
        QVERIFY(screen);
        screen->fields()->imeiField()->row()->editor()->setText(kImei);
        modelRow(screen)->editor()->setText(QStringLiteral("A2643"));
        screen->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<DuplicateDialog *>(), 15000);
        auto *dialog = screen->findChild<DuplicateDialog *>();
        // Being a child of the screen does not mean being shown yet, so visibility is awaited
        // before the click.
        QTRY_VERIFY(dialog->isVisible());
        dialog->confirmButton()->click();
        // The location was "/place-order/1" until now, so the first order cannot satisfy this
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(orderIdFromLocation() > 0, 15000);
        QVERIFY(location() != firstOrder);
        const auto after =
            _e2e.sim().api("GET", QStringLiteral("/mobile/v1/orders?per_page=50"), {}, _token);
        QCOMPARE(after.json().value(QStringLiteral("items")).toArray().size(), ordersBefore + 1);
    }
};

QTEST_MAIN(TestOrderJourneys)
#include "tst_order_journeys.moc"
