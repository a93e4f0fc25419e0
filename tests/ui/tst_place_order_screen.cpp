/*
 * Tests the order screen from loading a service to the outcome of the order, against a scripted
 * local server. A test usually scripts the reply to the POST, calls open() to load the service and
 * show the form, fills in fields, presses submit, and then checks the screen, the router's
 * location and the recorded requests. The server, app state and screen are new for each test, but
 * SessionManager and ApiClient are singletons, so init() resets what the tests depend on. Replies
 * arrive through the event loop, which is why their results are awaited with the QTRY macros.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/models/json_value.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/place_order/error_banner.h"
#include "screens/place_order/error_retry.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/fields/quantity_stepper.h"
#include "screens/place_order/fields/select_field.h"
#include "screens/place_order/fields/select_option_list.h"
#include "screens/place_order/place_order_screen.h"
#include "screens/place_order/summary_card.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/icon_button.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/title_bar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// The 7 has to match the id given to PlaceOrderScreen, or the screen would ask for a path with no
// scripted reply.
const QString kService = QStringLiteral("/mobile/v1/services/7");
const QString kOrders = QStringLiteral("/mobile/v1/orders");

// The IMEI takes 4 to 6 characters. "model" is required and has no field type, which gives a text
// row; "network" is a choice and may be left out.
const QByteArray kImeiService =
    R"({"id":7,"name":"Unlock","price":2.5,"allow_quantity":true,"max_quantity":20,)"
    R"("imei_config":{"min_length":4,"max_length":6},)"
    R"("custom_fields":[{"name":"model","required":true},)"
    R"({"name":"network","field_type":"Select","options":["AT&T","Verizon"]}]})";
// A server service has no IMEI field and this one has no custom fields, so it can be submitted
// without typing anything.
const QByteArray kServerService =
    R"({"id":7,"name":"Credits","price":10,"is_server":true,"allow_quantity":false})";
const QByteArray kCreated = R"({"id":41,"status":"pending"})";
const QByteArray kDuplicate =
    R"({"duplicate_detected":true,"message":"Already pending","existing_order_id":40,)"
    R"("existing_order_ref":"ORV-100040","existing_order_status":"processing"})";

// The server also records the GET that loads the service, so orders are counted by method. The
// order of arrival is kept: at(0) is the first attempt and at(1) the second.
QList<test::RecordedRequest> posts(const ScriptedServer &server) {
    QList<test::RecordedRequest> found;
    for (const auto &request : server.requests())
        if (request.method == "POST") found.append(request);
    return found;
}

} // namespace

class TestPlaceOrderScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    std::unique_ptr<PlaceOrderScreen> _screen;

    // Scripts the service reply before the screen exists, since the screen loads by itself. On
    // return the loading has normally ended and fields() can be used. Replies to the order request
    // are scripted separately by each test.
    PlaceOrderScreen *open(const QByteArray &service, int width = 420) {
        _server->on("GET", kService, ScriptedReply::json(200, service));
        _screen = std::make_unique<PlaceOrderScreen>(7);
        _screen->resize(width, 860);
        _screen->show();
        // On failure QTRY_VERIFY runs a plain return, which does not compile in a function that
        // returns a pointer, so it sits in a lambda. A timeout marks the test as failed but leaves
        // only the lambda; open() still returns the screen.
        [this] { QTRY_VERIFY(!_screen->isLoading()); }();
        return _screen.get();
    }

    OrderFormFields *fields() { return _screen->fields(); }
    TerminalFieldRow *imeiRow() { return fields()->imeiField()->row(); }

    void typeImei(const QString &text) { imeiRow()->editor()->setText(text); }

    // Valid only for a service with an IMEI field, because the offset of one skips that row. Index
    // 0 is "model" in kImeiService; the choice is reached through SelectField instead.
    TerminalFieldRow *textField(int index) {
        // The IMEI row comes first, the additional text fields after it.
        return fields()->findChildren<TerminalFieldRow *>().at(index + 1);
    }

    void submit() { _screen->submitButton()->click(); }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        // The memory stores go in before the app state is created, so each test starts from empty
        // preferences and secrets and leaves nothing on disk.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().setDecimalPlaces(2);
        // The address left by the previous test belongs to a server that is gone. It is cleared
        // before initialize(), and the new one is set only afterwards, so the app state starts up
        // with no server configured.
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        ApiClient::instance().setBaseUrl(_server->baseUrl());
    }

    // Tears down in the reverse order of init(). The screen goes first, then objects waiting in
    // deleteLater() are deleted while the app state and the server still exist, so that their
    // destructors can still reach them. Resetting a pointer that a test has already cleared does
    // nothing.
    void cleanup() {
        _screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _state.reset();
        _server.reset();
    }

    // Each row: the service, what the user does, and the body of the order request.
    void requestBodies_data() {
        QTest::addColumn<QByteArray>("service");
        QTest::addColumn<QString>("imei");
        QTest::addColumn<int>("plusPresses");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server service: no imei, no custom data, quantity 1")
            << kServerService << QString() << 0 << QString() << QString()
            << QByteArray(R"({"service_id":7,"quantity":1,"force_duplicate":false})");
        // "35693a8" loses its letter and becomes 356938, which is exactly the six characters
        // allowed. Two presses of plus take the quantity from 1 to 3.
        QTest::newRow("typed inputs, quantity stepped, choice from the sheet")
            << kImeiService << "35693a8" << 2 << "A2643"
            << "Verizon"
            << QByteArray(
                   R"({"service_id":7,"quantity":3,"force_duplicate":false,)"
                   R"("imei":"356938","custom_data":{"model":"A2643","network":"Verizon"}})");
    }

    void requestBodies() {
        QFETCH(QByteArray, service);
        QFETCH(QString, imei);
        QFETCH(int, plusPresses);
        QFETCH(QString, model);
        QFETCH(QString, network);
        QFETCH(QByteArray, body);
        _server->on("POST", kOrders, ScriptedReply::json(201, kCreated));
        open(service);
        // The server service has no IMEI field, so imeiField() is null in the first row.
        if (fields()->imeiField()) typeImei(imei);
        for (int i = 0; i < plusPresses; ++i)
            fields()->stepper()->plus()->click();
        if (!model.isEmpty()) textField(0)->editor()->setText(model);
        if (!network.isEmpty()) {
            fields()->findChild<SelectField *>()->box()->click();
            // The list is looked up directly after the click, so the box has to open it at once.
            // It is searched for under the screen, not under the form fields.
            auto *options = _screen->findChild<SelectOptionList *>();
            QVERIFY(options);
            for (auto *option : options->findChildren<QAbstractButton *>())
                if (option->text() == network) option->click();
        }
        submit();
        // 41 is the id in kCreated, so reaching this location shows that the reply was read and
        // not just that the request went out.
        QTRY_COMPARE(_state->router().location(), QStringLiteral("/order/41"));
        QCOMPARE(posts(*_server).size(), 1);
        // Compares the bytes, so the order of the keys and the absence of spaces matter as well as
        // the values.
        QCOMPARE(posts(*_server).first().body, body);
        QVERIFY(_screen->isSubmitted());
        // The button stays disabled after success, so the same form cannot be sent again from it.
        QVERIFY(!_screen->submitButton()->isEnabled());
    }

    // Walks through the checks in their order: IMEI present, IMEI long enough, then the required
    // model. Each submit reports one problem on its own row, the banner stays hidden for the
    // first, and no request leaves until all checks pass.
    void validationStopsAtTheFieldAndTypingClearsIt() {
        open(kImeiService);
        submit();
        QCOMPARE(imeiRow()->error(), QStringLiteral("Field required: IMEI"));
        // isVisibleTo() asks whether the banner would show along with the screen, so the answer
        // does not depend on the window's own state.
        QVERIFY(!_screen->banner()->isVisibleTo(_screen.get()));
        typeImei(QStringLiteral("123"));
        QCOMPARE(imeiRow()->error(), QString());
        // The counter shows the length typed against the service's max_length of 6.
        QCOMPARE(fields()->imeiField()->counterText(), QStringLiteral("3 / 6"));
        submit();
        QCOMPARE(imeiRow()->error(), QStringLiteral("Minimum length: 4"));
        typeImei(QStringLiteral("1234"));
        submit();
        QCOMPARE(textField(0)->error(), QStringLiteral("Field required: model"));
        // Typing in another field leaves the error where it is.
        typeImei(QStringLiteral("12345"));
        QCOMPARE(textField(0)->error(), QStringLiteral("Field required: model"));
        QVERIFY(posts(*_server).isEmpty());
    }

    // A screen closed while the quantity has the focus: the quantity loses the focus as the
    // screen goes, and what that commits must not reach a screen that is half destroyed.
    void closingWithTheQuantityFocusedCommitsNothing() {
        open(R"({"id":7,"name":"Credits","price":1,"is_server":true,"allow_quantity":true,)"
             R"("max_quantity":10})");
        _screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_screen.get()));
        QLineEdit *editor = fields()->stepper()->editor();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        // Typed without Return, so the edit is still open when the screen is destroyed and the
        // loss of focus has something to commit.
        QTest::keyClicks(editor, QStringLiteral("7"));
        // Nothing is checked after this line: the test passes if the destruction runs through
        // without a crash.
        _screen.reset();
    }

    void quantityStepperKeepsTheBounds() {
        open(R"({"id":7,"name":"Credits","price":1,"is_server":true,"allow_quantity":true,)"
             R"("min_quantity":5,"max_quantity":10})");
        _screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_screen.get()));
        QuantityStepper *stepper = fields()->stepper();
        // The quantity starts at 1 although the minimum is 5. Minus is disabled there, and the
        // first press of plus goes to 5, not to 2.
        QCOMPARE(stepper->text(), QStringLiteral("1"));
        QVERIFY(!stepper->minus()->isEnabled());
        stepper->plus()->click();
        QCOMPARE(_screen->quantity(), qint64(5));
        QCOMPARE(stepper->text(), QStringLiteral("5"));
        stepper->editor()->setFocus();
        // Selects the old "5" so that the typed text replaces it instead of being added to it.
        stepper->editor()->selectAll();
        // The letter is dropped, leaving "50". That is above the maximum of 10 but stays in the
        // editor while typing goes on; Return commits it and brings it down to 10.
        QTest::keyClicks(stepper->editor(), QStringLiteral("5x0"));
        QCOMPARE(stepper->text(), QStringLiteral("50"));
        QTest::keyClick(stepper->editor(), Qt::Key_Return);
        QCOMPARE(_screen->quantity(), qint64(10));
        QCOMPARE(stepper->text(), QStringLiteral("10"));
        QVERIFY(!stepper->plus()->isEnabled());
        stepper->editor()->clear();
        // Leaving an empty editor restores the last committed quantity, 10, and the summary goes
        // on showing the same number.
        stepper->editor()->clearFocus();
        QCOMPARE(stepper->text(), QStringLiteral("10"));
        QCOMPARE(_screen->summary()->quantityText(), QStringLiteral("\u00d7 10"));
    }

    void duplicateIsAskedOnceAndConfirmedWithForce() {
        // The 409 reply opens the dialog instead of the error banner. Confirming sends the same
        // order again with force_duplicate set to true.
        _server->on("POST", kOrders, ScriptedReply::json(409, kDuplicate));
        open(kImeiService);
        typeImei(QStringLiteral("123456"));
        textField(0)->editor()->setText(QStringLiteral("A1"));
        submit();
        QTRY_VERIFY(_screen->findChild<DuplicateDialog *>());
        auto *dialog = _screen->findChild<DuplicateDialog *>();
        QTRY_VERIFY(dialog->isVisible());
        // Redraws after the dialog opened do not open it again.
        Q_EMIT _state->stringsChanged();
        QCoreApplication::processEvents();
        QCOMPARE(_screen->findChildren<DuplicateDialog *>().size(), 1);
        QStringList shown;
        for (auto *caption : dialog->findChildren<TerminalCaption *>())
            shown << caption->text();
        // The whole list is compared, so the dialog may hold no other captions, and the reference
        // has to come before the status.
        QCOMPARE(shown, QStringList({QStringLiteral("Reference: ORV-100040"),
                                     QStringLiteral("Status: processing")}));

        // The reply is changed before confirming; otherwise the forced request would get the 409
        // again.
        _server->on("POST", kOrders, ScriptedReply::json(201, kCreated));
        dialog->confirmButton()->click();
        QTRY_COMPARE(_state->router().location(), QStringLiteral("/order/41"));
        const auto sent = posts(*_server);
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent.at(0).body.contains(R"("force_duplicate":false)"));
        // No network was chosen, so custom_data holds only the model, and the quantity is still 1.
        QCOMPARE(sent.at(1).body, QByteArray(R"({"service_id":7,"quantity":1,)"
                                             R"("force_duplicate":true,"imei":"123456",)"
                                             R"("custom_data":{"model":"A1"}})"));
    }

    void cancellingTheDuplicateSendsNothing() {
        _server->on("POST", kOrders, ScriptedReply::json(409, kDuplicate));
        open(kImeiService);
        typeImei(QStringLiteral("123456"));
        textField(0)->editor()->setText(QStringLiteral("A1"));
        submit();
        QTRY_VERIFY(_screen->findChild<DuplicateDialog *>());
        _screen->findChild<DuplicateDialog *>()->cancelButton()->click();
        // Waits until the dialog is deleted, not just hidden, so that the search at the end can
        // only find a new one.
        QTRY_VERIFY(!_screen->findChild<DuplicateDialog *>());
        QCOMPARE(posts(*_server).size(), 1);
        QVERIFY(_screen->submitButton()->isEnabled());
        // The next press is a new request without the force flag, and a new report.
        submit();
        QTRY_COMPARE(posts(*_server).size(), 2);
        QVERIFY(posts(*_server).at(1).body.contains(R"("force_duplicate":false)"));
        QTRY_VERIFY(_screen->findChild<DuplicateDialog *>());
    }

    // A refusal with a "detail" text goes to the banner word for word and is tied to no field, so
    // errorField() is empty. The button is enabled again so that the user can retry.
    void refusalShowsTheServersReason() {
        _server->on("POST", kOrders,
                    ScriptedReply::json(402, R"({"detail":"Insufficient balance"})"));
        open(kServerService);
        submit();
        QTRY_VERIFY(!_screen->isSubmitting());
        QCOMPARE(_screen->banner()->text(), QStringLiteral("Insufficient balance"));
        QVERIFY(_screen->banner()->isVisibleTo(_screen.get()));
        QCOMPARE(_screen->errorField(), QString());
        QVERIFY(_screen->submitButton()->isEnabled());
        QVERIFY(!_screen->isSubmitted());
    }

    void networkFailureShowsConnectionError() {
        open(kImeiService);
        typeImei(QStringLiteral("123456"));
        textField(0)->editor()->setText(QStringLiteral("A1"));
        // The server goes away after the service has loaded, so only the order request fails. What
        // the user typed has to survive the failure.
        _server.reset();
        submit();
        // A refused or dropped connection can take longer to be reported than the five seconds
        // QTRY_VERIFY waits by default.
        QTRY_VERIFY_WITH_TIMEOUT(!_screen->isSubmitting(), 15000);
        QCOMPARE(_screen->banner()->text(), QStringLiteral("Connection error"));
        QCOMPARE(imeiRow()->text(), QStringLiteral("123456"));
        QCOMPARE(textField(0)->text(), QStringLiteral("A1"));
        QVERIFY(_screen->submitButton()->isEnabled());
    }

    void doubleSubmitSendsOneOrder() {
        ScriptedReply slow = ScriptedReply::json(201, kCreated);
        // The delay keeps the first request under way while the second press comes. The third
        // press comes after success, so both states are covered.
        slow.delayMs = 300;
        _server->on("POST", kOrders, slow);
        open(kServerService);
        submit();
        submit();
        QTRY_VERIFY(_screen->isSubmitted());
        submit();
        QCoreApplication::processEvents();
        QCOMPARE(posts(*_server).size(), 1);
    }

    // Builds the screen directly because open() would script a successful service reply. Retry has
    // to load the service again in the same screen, and fields() stays null until that succeeds.
    void failedLoadOffersRetry() {
        _server->on("GET", kService, ScriptedReply::json(404, R"({"detail":"Service not found"})"));
        _screen = std::make_unique<PlaceOrderScreen>(7);
        _screen->show();
        QTRY_VERIFY(_screen->loadFailed());
        QVERIFY(_screen->errorRetry()->isVisible());
        _server->on("GET", kService, ScriptedReply::json(200, kServerService));
        _screen->errorRetry()->retryButton()->click();
        QTRY_VERIFY(_screen->fields());
        QVERIFY(!_screen->loadFailed());
        QVERIFY(_screen->submitButton()->isVisible());
        // Price 10 times quantity 1, shown with the two decimal places set in init().
        QCOMPARE(_screen->submitButton()->text(), QStringLiteral("Confirm Order \u00b7 $10.00"));
    }

    void wideBackArrowGoesToTheCatalogue() {
        // Puts /orders below the order page in the history, so that going back one step and going
        // to the catalogue end at different locations.
        _state->router().go(QStringLiteral("/orders"));
        _state->router().push(QStringLiteral("/place-order/7"));
        // A width of 1280 selects the desktop layout, where the arrow leads to /services whatever
        // page came before.
        open(kServerService, 1280);
        QVERIFY(_screen->isDesktopLayout());
        QVERIFY(_screen->summary()->isVisible());
        _screen->titleBar()->backButton()->click();
        QCOMPARE(_state->router().location(), QStringLiteral("/services"));
    }
};

QTEST_MAIN(TestPlaceOrderScreen)
#include "tst_place_order_screen.moc"
