/*
 * Plays a user placing many orders at once on the place-order screen, and compares what the screen
 * shows with what the server received. A typical test opens the form through the router, turns
 * bulk on, types a list, submits, waits for the flow to finish and then looks at the results, the
 * clipboard or a saved file. OrderDesk answers the orders and records them, and byEntry scripts
 * other answers for chosen entries. open() has to succeed before bulk() or fillBulk() is used,
 * since both go through _screen.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "order_desk.h"
#include "recording_clipboard.h"
#include "screens/place_order/bulk/bulk_line_list.h"
#include "screens/place_order/bulk/bulk_list_input.h"
#include "screens/place_order/bulk/bulk_order_panel.h"
#include "screens/place_order/bulk/bulk_result_table.h"
#include "screens/place_order/bulk/bulk_run_panel.h"
#include "screens/place_order/bulk_order_flow.h"
#include "screens/place_order/bulk_result_text.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/place_order_screen.h"
#include "scripted_save_dialog.h"
#include "ui_fixture.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_switch.h"
#include "widgets/themed_dialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::OrderDesk;
using orvo::test::RecordingClipboard;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedSaveDialog;

namespace {

// The 7 has to agree with the id in the service bodies below and with the route pushed in open().
const QString kService = QStringLiteral("/mobile/v1/services/7");

// Entries of four to six digits and a required "model".
const QByteArray kImeiService =
    R"({"id":7,"name":"Unlock","price":2.5,"allow_quantity":true,"max_quantity":20,)"
    R"("imei_config":{"min_length":4,"max_length":6},)"
    R"("custom_fields":[{"name":"model","required":true}]})";
// Has no per-order entry to type, so the form must not offer the bulk switch for it.
const QByteArray kServerService =
    R"({"id":7,"name":"Credits","price":10,"is_server":true,"allow_quantity":false})";
// Body of the 409 reply that tests attach to single entries to have them reported as already
// ordered.
const QByteArray kDuplicate =
    R"({"duplicate_detected":true,"message":"Already pending","existing_order_id":40,)"
    R"("existing_order_ref":"ORV-100040","existing_order_status":"pending"})";

// Only visible dialogs count, since one that was answered may still be a child of the screen. Null
// means that nothing is being asked, which some tests check for.
ThemedDialog *openDialog(QWidget *screen) {
    for (ThemedDialog *dialog : screen->findChildren<ThemedDialog *>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

// Matches the whole label and gives null when there is none, so a click straight on the result
// relies on the label being present.
TerminalButton *button(QWidget *dialog, const QString &label) {
    for (TerminalButton *candidate : dialog->findChildren<TerminalButton *>())
        if (candidate->text() == label) return candidate;
    return nullptr;
}

} // namespace

// The bulk half of the order form: the switch, the checked list, the run and its results.
class TestBulkOrderForm : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderDesk> _server;
    std::unique_ptr<OrvoAppState> _state;
    // Observers only: init() hands the objects themselves to Clipboard::install() and
    // SaveDialog::install().
    RecordingClipboard *_clipboard = nullptr;
    ScriptedSaveDialog *_saveDialog = nullptr;
    // Turns null by itself when the router destroys the page. That lets a test check that the form
    // survived, and makes the delete in cleanup() harmless when the page is already gone.
    QPointer<PlaceOrderScreen> _screen;

    // The form as the router opens it, so that leaving it goes through the router.
    PlaceOrderScreen *open(const QByteArray &service, int width = 420) {
        // Scripted before the push, so that the reply is ready whenever the screen asks for its
        // service.
        _server->on("GET", kService, ScriptedReply::json(200, service));
        // Puts a page underneath the form, so that popping the form has "/orders" to return to.
        _state->router().go(QStringLiteral("/orders"));
        _state->router().push(QStringLiteral("/place-order/7"));
        _screen = qobject_cast<PlaceOrderScreen *>(_state->router().pages().back().widget);
        if (!_screen) return nullptr;
        _screen->resize(width, 860);
        _screen->show();
        // QTRY_VERIFY leaves the enclosing function with a bare return, which a function returning
        // a pointer cannot do, hence the lambda. On a timeout the test is marked as failed, but
        // open() still returns the screen.
        [this] { QTRY_VERIFY(!_screen->isLoading()); }();
        return _screen;
    }

    // Null for a service without the bulk option. Call it only while _screen is alive.
    BulkOrderPanel *bulk() { return _screen->findChild<BulkOrderPanel *>(); }

    // Bulk on, the list typed and the required field filled.
    void fillBulk(const QString &text) {
        // A click toggles, so this must be called with bulk off, as it is after open().
        bulk()->bulkSwitch()->click();
        bulk()->input()->editor()->setPlainText(text);
        // Index 1 is the second field row, which for kImeiService is the required "model". The run
        // test reads this "A1" back from the request body.
        _screen->fields()->findChildren<TerminalFieldRow *>().at(1)->editor()->setText("A1");
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<OrderDesk>();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // Fixes the form of the amounts compared below, such as "$5.00".
        SessionManager::instance().setDecimalPlaces(2);
        // Drops the address and token a previous test may have left, so that initialize() starts
        // without them. The new server's address is set afterwards.
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        ApiClient::instance().setBaseUrl(_server->baseUrl());
        auto clipboard = std::make_unique<RecordingClipboard>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
        auto saveDialog = std::make_unique<ScriptedSaveDialog>();
        _saveDialog = saveDialog.get();
        SaveDialog::install(std::move(saveDialog));
    }

    void cleanup() {
        for (QWidget *dialog : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(dialog)) dialog->close();
        // The screen is a window of its own here: closing it moves the focus, and a quantity
        // field losing it would report to a screen half destroyed.
        if (QWidget *focused = QApplication::focusWidget()) focused->clearFocus();
        delete _screen;
        // Pending deleteLater() calls are carried out now, while the state and the server that
        // dying widgets may still refer to exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The state goes before the server, so nothing in it outlives the address it talks to.
        _state.reset();
        _server.reset();
    }

    void switchOnlyWhereThereIsAMainInput_data() {
        QTest::addColumn<QByteArray>("service");
        QTest::addColumn<bool>("offered");
        QTest::newRow("main input") << kImeiService << true;
        QTest::newRow("server service") << kServerService << false;
    }

    void switchOnlyWhereThereIsAMainInput() {
        QFETCH(QByteArray, service);
        QVERIFY(open(service));
        // QTEST compares the value with the "offered" column of the current row.
        QTEST(bulk() != nullptr, "offered");
    }

    void switchIsReachedAndFlippedFromTheKeyboard() {
        QVERIFY(open(kImeiService));
        TerminalSwitch *toggle = bulk()->bulkSwitch();
        QVERIFY(toggle->focusPolicy() & Qt::TabFocus);
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(bulk()->isOn());
        // Switching on hands the focus over to the list, so the user can type at once. It may take
        // a turn of the event loop, hence the wait.
        QTRY_VERIFY(bulk()->input()->editor()->hasFocus());
    }

    void theListTakesTheMainInputsPlace() {
        QVERIFY(open(kImeiService));
        ImeiField *single = _screen->fields()->imeiField();
        QVERIFY(single->isVisible());
        QVERIFY(!bulk()->input()->isVisible());
        bulk()->bulkSwitch()->click();
        QVERIFY(!single->isVisible());
        QVERIFY(bulk()->input()->isVisible());
        // The blank line is skipped and the carriage return is not part of the entry, which leaves
        // four lines: 1234 is good, 12a4 has a letter, the second 1234 repeats the first and
        // 567890 is good. Two good entries at 2.50 each make the "$5.00" on the button.
        bulk()->input()->editor()->setPlainText("1234\r\n\n12a4\n1234\n567890\n");
        const QList<BulkLine> lines = bulk()->input()->checkList()->lines();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1).error, QStringLiteral("Digits only"));
        QCOMPARE(lines.at(2).error, QStringLiteral("Same as line 1"));
        QCOMPARE(_screen->submitButton()->text(), QStringLiteral("Place 2 orders \u00b7 $5.00"));
        // Off again: the single form exactly as it was, its text kept.
        bulk()->bulkSwitch()->click();
        QVERIFY(single->isVisible());
        QCOMPARE(_screen->submitButton()->text(), QStringLiteral("Confirm Order \u00b7 $2.50"));
    }

    void anEmptyListPlacesNothing() {
        QVERIFY(open(kImeiService));
        bulk()->bulkSwitch()->click();
        QVERIFY(!_screen->submitButton()->isEnabled());
        // Two digits are below the minimum of four, so the list has a line but nothing to order,
        // and the button stays disabled.
        bulk()->input()->editor()->setPlainText("12");
        QVERIFY(!_screen->submitButton()->isEnabled());
    }

    void aMissingFieldStopsTheRunBeforeAnythingIsSent() {
        QVERIFY(open(kImeiService));
        bulk()->bulkSwitch()->click();
        // Both entries are valid and only "model" is left empty, so the click is refused because
        // of the shared field and not because of the list.
        bulk()->input()->editor()->setPlainText("1234\n5678");
        _screen->submitButton()->click();
        QCOMPARE(_screen->errorField(), QStringLiteral("model"));
        QVERIFY(!bulk()->hasRun());
        QCOMPARE(_server->orders().size(), 0);
    }

    void theRunListsEveryLineAndOpensAnOrder() {
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678\n12\n9012");
        _screen->submitButton()->click();
        QVERIFY(bulk()->hasRun());
        QVERIFY(!_screen->fields()->isVisible());
        QTRY_VERIFY(bulk()->flow()->isFinished());
        // The entry 12 is too short and is left out, so three of the four lines are sent, and the
        // progress and the results also count three.
        QCOMPARE(_server->sentEntries(), QStringList({"1234", "5678", "9012"}));
        const QJsonObject body = QJsonDocument::fromJson(_server->last().body).object();
        QCOMPARE(body.value("custom_data").toObject().value("model").toString(), "A1");
        BulkRunPanel *run = bulk()->runPanel();
        QCOMPARE(run->progressText(), QStringLiteral("3 / 3"));
        QVERIFY(!run->cancelButton()->isVisible());
        BulkResultTable *table = run->table();
        // Rows count from 0, so this is the reference of the second result, 5678, and the click on
        // it must open that order.
        const QRect reference = table->referenceRect(1);
        QVERIFY(!reference.isEmpty());
        QTest::mouseClick(table, Qt::LeftButton, {}, reference.center());
        QCOMPARE(_state->router().location(), QStringLiteral("/order/5678"));
        // The form stays underneath with its results.
        QVERIFY(_screen);
        QCOMPARE(bulk()->flow()->results().size(), 3);
    }

    void copyResultsAsTabSeparatedText() {
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678");
        _screen->submitButton()->click();
        QTRY_VERIFY(bulk()->flow()->isFinished());
        bulk()->runPanel()->copyButton()->click();
        // One copy holds the whole table: columns parted by tabs, every row ended by a newline,
        // and the line numbers of the typed list in front.
        QCOMPARE(_clipboard->copied, QStringList{QStringLiteral("Line\tEntry\tReference\tStatus\n"
                                                                "1\t1234\tORV-1234\tpending\n"
                                                                "2\t5678\tORV-5678\tpending\n")});
    }

    void exportTheResultsToAFile_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("saved where chosen") << true;
        QTest::newRow("dialog cancelled: no file") << false;
    }

    void exportTheResultsToAFile() {
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bulk.csv"));
        // Without an answer the scripted dialog acts as if the user had cancelled it.
        if (chosen) _saveDialog->answer = path;
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678");
        _screen->submitButton()->click();
        QTRY_VERIFY(bulk()->flow()->isFinished());
        bulk()->runPanel()->exportButton()->click();
        QTRY_COMPARE(_saveDialog->requests.size(), 1);
        QCOMPARE(_saveDialog->requests.first().suggestedName, QStringLiteral("bulk-orders.csv"));
        QCOMPARE(_saveDialog->requests.first().suffix, QStringLiteral("csv"));
        if (!chosen) {
            QVERIFY(!QFile::exists(path));
            return;
        }
        // Waits for the file, as writing need not be over when the dialog has been answered.
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark and ends its rows with CR LF, unlike the
        // copied text. The escape \xBF ends at the "L" only because that is not a hex digit; a
        // header beginning with A to F would be swallowed by it.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFLine,Entry,Reference,Status\r\n"
                                            "1,1234,ORV-1234,pending\r\n"
                                            "2,5678,ORV-5678,pending\r\n"));
    }

    void aDuplicateAsksOnceForTheRun() {
        // Two of the four entries are duplicates, so a run that forgot the answer given for 5678
        // would ask again at 3456.
        _server->byEntry = {{"5678", ScriptedReply::json(409, kDuplicate)},
                            {"3456", ScriptedReply::json(409, kDuplicate)}};
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678\n9012\n3456");
        _screen->submitButton()->click();
        QTRY_VERIFY(openDialog(_screen));
        TerminalButton *skip = button(openDialog(_screen), QStringLiteral("Skip duplicates"));
        QVERIFY(skip);
        QVERIFY(button(openDialog(_screen), QStringLiteral("Place duplicates anyway")));
        QVERIFY(button(openDialog(_screen), QStringLiteral("Decide per line")));
        skip->click();
        QTRY_VERIFY(bulk()->flow()->isFinished());
        QVERIFY(!openDialog(_screen));
        // Index 3 is 3456, the second duplicate: it was skipped by the first answer, without a
        // dialog of its own.
        QCOMPARE(bulk()->flow()->results().at(3).state, BulkLineState::Skipped);
    }

    void perLineAsksAboutEachDuplicateByItsLine() {
        _server->byEntry = {{"5678", ScriptedReply::json(409, kDuplicate)}};
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678");
        _screen->submitButton()->click();
        QTRY_VERIFY(openDialog(_screen));
        button(openDialog(_screen), QStringLiteral("Decide per line"))->click();
        // The dialog for the line exists only after the first answer has been handled, so its
        // presence is tested before its visibility on every try.
        QTRY_VERIFY(_screen->findChild<DuplicateDialog *>() &&
                    _screen->findChild<DuplicateDialog *>()->isVisible());
        auto *line = _screen->findChild<DuplicateDialog *>();
        bool named = false;
        for (QLabel *label : line->findChildren<QLabel *>())
            named = named || label->text().contains(QStringLiteral("Line 2: 5678"));
        QVERIFY(named);
        line->confirmButton()->click();
        QTRY_VERIFY(bulk()->flow()->isFinished());
        // The entry went out twice: first without the force flag, then with it once the user had
        // confirmed.
        QCOMPARE(_server->forceFlags({"5678"}), QStringList{"ft"});
        QCOMPARE(bulk()->flow()->results().at(1).state, BulkLineState::Placed);
    }

    void leavingMidRunAsksFirst() {
        // Replies that never come keep the run unfinished for as long as the test needs.
        _server->byEntry = {{"1234", ScriptedReply::never()}, {"5678", ScriptedReply::never()}};
        QVERIFY(open(kImeiService));
        fillBulk("1234\n5678\n9012");
        _screen->submitButton()->click();
        // Three lines are listed but only two requests arrive, so the third waits until one of
        // them is answered.
        QTRY_COMPARE(_server->orders().size(), 2);
        _state->router().go(QStringLiteral("/services"));
        QTRY_VERIFY(openDialog(_screen));
        // The router must not move while the question is open. Both ways of leaving, go() here and
        // pop() below, have to ask.
        QCOMPARE(_state->router().location(), QStringLiteral("/place-order/7"));
        button(openDialog(_screen), QStringLiteral("Stay"))->click();
        QVERIFY(bulk()->flow()->isSending());
        _state->router().pop();
        QTRY_VERIFY(openDialog(_screen));
        button(openDialog(_screen), QStringLiteral("Leave"))->click();
        QCOMPARE(_state->router().location(), QStringLiteral("/orders"));
        // After leaving, the waiting third entry, 9012, has not been sent.
        QCOMPARE(_server->orders().size(), 2);
    }

    void leavingAfterTheRunAsksNothing() {
        QVERIFY(open(kImeiService));
        fillBulk("1234");
        _screen->submitButton()->click();
        QTRY_VERIFY(bulk()->flow()->isFinished());
        _state->router().go(QStringLiteral("/services"));
        // Checked without waiting: with the run finished, the router moves within the call.
        QCOMPARE(_state->router().location(), QStringLiteral("/services"));
    }
};

QTEST_MAIN(TestBulkOrderForm)
#include "tst_bulk_order_form.moc"
