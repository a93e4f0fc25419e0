#include "coro_wait.h"
#include "e2e_app.h"
#include "manual_timer.h"
#include "recording_url_launcher.h"
#include "scripted_file_picker.h"

#include "context/router.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/deposit/instructions/binance_instructions.h"
#include "screens/deposit/instructions/crypto_instructions.h"
#include "screens/deposit/instructions/manual_instructions.h"
#include "screens/deposit/instructions/payment_url_card.h"
#include "screens/deposit/instructions/qr_image_box.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "screens/deposit/panels/pending_review_card.h"
#include "screens/deposit/panels/terminal_result_card.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace orvo;

// Adding funds through each kind of gateway of the stand-in panel, end to end, with the status
// poll's ticks delivered by hand.
class TestDepositJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    // Renewed in init() and released in cleanup() only after the app has been closed.
    std::unique_ptr<test::ManualTimers> _timers;
    // This and the launcher pointer below own nothing: the objects are handed over in init(), and
    // each test gets new ones.
    test::ScriptedFilePicker *_picker = nullptr;
    test::RecordingUrlLauncher *_launcher = nullptr;

    DepositScreen *depositScreen() { return _e2e.page<DepositScreen>(); }

    // Asks the panel on each call instead of reading a figure off a screen, so a value taken
    // before and one taken after show what was really credited.
    double balance() {
        ApiService api;
        return test::await(api.getBalance()).balance;
    }

    // From the form: choose the gateway, type the amount, Pay; answers the new deposit's uid.
    QString startDeposit(qint64 gatewayId, const QString &amount) {
        // QVERIFY leaves its function with a bare return, which a function answering a string
        // cannot do. Failures are therefore told by an empty string, and callers check it before
        // they use the uid.
        _e2e.router().push(QStringLiteral("/deposit"));
        DepositScreen *screen = depositScreen();
        if (!screen) return {};
        if (!QTest::qWaitFor([&] { return screen->body() == DepositBody::Form; }, 15000)) return {};
        auto *form = qobject_cast<DepositForm *>(screen->bodyWidget());
        // Cards are matched by gateway id, so their order on the form does not matter.
        for (GatewayRadioCard *card : form->gatewayCards())
            if (card->gateway().id == gatewayId) QTest::mouseClick(card, Qt::LeftButton);
        // The amount is typed key by key, so it passes through the editor's input handling as a
        // user's typing would.
        QTest::keyClicks(form->amountInput()->field()->editor(), amount);
        form->payButton()->click();
        // Paying is asynchronous. The uid can be read only once the flow's state holds a deposit,
        // as the next step dereferences that optional.
        if (!QTest::qWaitFor([&] { return screen->flow().state().deposit.has_value(); }, 15000))
            return {};
        return screen->flow().state().deposit->request_uid;
    }

    // Ticks the poll until the result card shows.
    bool pollUntilResult(DepositScreen *screen) {
        // Each round fires the timer once and then lets the event loop run for 100 ms, so that the
        // answer can arrive before the body is looked at again.
        return QTest::qWaitFor(
            [&] {
                if (screen->body() == DepositBody::Result) return true;
                // There may be no timer yet, in which case the round only waits.
                if (test::ManualTimer *timer = _timers->last()) timer->fire();
                QTest::qWait(100);
                return screen->body() == DepositBody::Result;
            },
            15000);
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("0")}),
                 qPrintable(error));
    }

    void init() {
        // The panel runs on through all the tests, so its state is reset first to keep one test's
        // deposits and balance out of the next.
        QCOMPARE(_e2e.sim().control(QStringLiteral("/reset")).status, 200);
        _e2e.installStores();
        _timers = std::make_unique<test::ManualTimers>();
        auto picker = std::make_unique<test::ScriptedFilePicker>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr null. The
        // launcher below is handled the same way.
        _picker = picker.get();
        FilePicker::install(std::move(picker));
        auto launcher = std::make_unique<test::RecordingUrlLauncher>();
        _launcher = launcher.get();
        UrlLauncher::install(std::move(launcher));
        QVERIFY(
            !_e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234")).isEmpty());
    }

    void cleanup() {
        // The app is closed before the timers are destroyed, so that nothing in it still relies on
        // them.
        _e2e.close();
        _timers.reset();
    }

    void eachGatewaySettlesToTheResultCard_data() {
        // The expected body is carried as the enum's int value, so a failed comparison prints both
        // numbers.
        QTest::addColumn<qint64>("gateway");
        QTest::addColumn<int>("body");
        QTest::newRow("hosted checkout") << qint64(1) << int(DepositBody::Checkout);
        QTest::newRow("crypto") << qint64(2) << int(DepositBody::Instructions);
        QTest::newRow("binance pay") << qint64(3) << int(DepositBody::Instructions);
    }

    void eachGatewaySettlesToTheResultCard() {
        QFETCH(qint64, gateway);
        QFETCH(int, body);
        _e2e.launch();
        // Taken before the deposit is made, as the base for the last check.
        const double before = balance();
        const QString uid = startDeposit(gateway, QStringLiteral("20"));
        QVERIFY(!uid.isEmpty());
        DepositScreen *screen = depositScreen();
        QCOMPARE(int(screen->body()), body);
        // The uid is stored while the deposit is open and must be gone once the result shows. It
        // is what lets a restarted app continue the deposit.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::optional(uid));
        if (gateway == 1) QVERIFY(screen->findChild<PaymentUrlCard *>());
        if (gateway == 2) QVERIFY(screen->findChild<CryptoInstructions *>());
        if (gateway == 3) {
            QVERIFY(screen->findChild<BinanceInstructions *>());
            auto *qr = screen->findChild<QrImageBox *>();
            QVERIFY(qr);
            QTRY_COMPARE_WITH_TIMEOUT(qr->phase(), QrImageBox::Phase::Shown, 15000);
        }

        // Settling happens on the panel alone. The open screen moves to the result through the
        // polls fired below.
        QCOMPARE(_e2e.sim().control(QStringLiteral("/deposits/%1/settle").arg(uid)).status, 200);
        QVERIFY(pollUntilResult(screen));
        auto *card = screen->findChild<TerminalResultCard *>();
        QVERIFY(card);
        QCOMPARE(card->title(), QStringLiteral("Payment completed"));
        QCOMPARE(card->creditedText(), QStringLiteral("$20.00 USD"));
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::nullopt);
        // QCOMPARE allows doubles a tiny relative difference, so rounding in the sum does no harm:
        // 100 before must read 120 after.
        QCOMPARE(balance(), before + 20);
    }

    void binancePayOpensThePanelsPayPage_data() {
        QTest::addColumn<qint64>("gateway");
        QTest::addColumn<int>("body");
        QTest::newRow("checkout page") << qint64(5) << int(DepositBody::Checkout);
        QTest::newRow("pay link in the metadata") << qint64(3) << int(DepositBody::Instructions);
    }

    // The panel gives Binance Pay either as a checkout page or as a pay link beside the QR code;
    // either way "Open in Binance" opens the panel's own pay page, and paying there ends the
    // deposit.
    void binancePayOpensThePanelsPayPage() {
        QFETCH(qint64, gateway);
        QFETCH(int, body);
        _e2e.launch();
        const QString uid = startDeposit(gateway, QStringLiteral("20"));
        QVERIFY(!uid.isEmpty());
        DepositScreen *screen = depositScreen();
        QCOMPARE(int(screen->body()), body);
        if (gateway == 5) QVERIFY(screen->findChild<PaymentUrlCard *>()->isBinance());
        auto *qr = screen->findChild<QrImageBox *>();
        QVERIFY(qr);
        QTRY_COMPARE_WITH_TIMEOUT(qr->phase(), QrImageBox::Phase::Shown, 15000);

        const auto buttons = screen->findChildren<TerminalButton *>();
        // findChildren() returns hidden buttons too, so the search asks for visibility as well as
        // the label.
        const auto open = std::find_if(buttons.begin(), buttons.end(), [](TerminalButton *button) {
            return button->isVisible() && button->text() == QLatin1String("Open in Binance");
        });
        QVERIFY(open != buttons.end());
        // The list has to be empty before the click, so that the one address found afterwards is
        // known to come from this button.
        QVERIFY(_launcher->opened.isEmpty());
        (*open)->click();
        // The expected address is the panel's base address, "/pay/" and the uid. For a uid "abc"
        // the path is "/pay/abc", and the payment is confirmed below at "/pay/abc/confirm".
        const QUrl payPage(_e2e.sim().baseUrl() + QStringLiteral("/pay/") + uid);
        QCOMPARE(_launcher->opened, QList<QUrl>{payPage});

        // Stands for the user paying on that page, so no browser is needed. The screen then learns
        // of it by polling, as with a deposit settled directly.
        QCOMPARE(_e2e.sim().send("POST", payPage.path() + QStringLiteral("/confirm")).status, 200);
        QVERIFY(pollUntilResult(screen));
        QCOMPARE(screen->findChild<TerminalResultCard *>()->title(),
                 QStringLiteral("Payment completed"));
    }

    void manualTransferWithReceiptWaitsForReview() {
        _e2e.launch();
        const double before = balance();
        const QString uid = startDeposit(4, QStringLiteral("25"));
        QVERIFY(!uid.isEmpty());
        DepositScreen *screen = depositScreen();
        auto *manual = screen->findChild<ManualInstructions *>();
        QVERIFY(manual);
        const QString receipt = _e2e.filePath(QStringLiteral("receipt.png"));
        QFile file(receipt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The eight bytes are the PNG signature and the rest is filler, so the file begins like a
        // PNG without holding a picture.
        file.write(QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(256, 'p'));
        file.close();
        // The answer is set before the click, because the click is what makes the app ask for a
        // file.
        _picker->answer = PickedFile{receipt, QStringLiteral("receipt.png")};
        manual->uploadButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen->body(), DepositBody::PendingReview, 15000);
        QVERIFY(screen->findChild<PendingReviewCard *>());
        // The stored uid is dropped as soon as the receipt is under review, although the deposit
        // has not been settled yet.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::nullopt);

        // No poll is fired here. The credit is read from the panel: a balance of 100 before must
        // be 125 now.
        QCOMPARE(_e2e.sim().control(QStringLiteral("/deposits/%1/settle").arg(uid)).status, 200);
        QCOMPARE(balance(), before + 25);
    }

    void unfinishedCryptoDepositIsContinuedAfterARestart() {
        _e2e.launch();
        const QString uid = startDeposit(2, QStringLiteral("30"));
        QVERIFY(!uid.isEmpty());
        // The stores outlive the restart, so the app comes back signed in and with the deposit's
        // uid still stored.
        _e2e.restart();
        QCOMPARE(_e2e.location(), QStringLiteral("/home"));
        const auto stored = SessionManager::instance().getPendingDepositUid();
        QCOMPARE(stored, std::optional(uid));

        // The uid that was read back is used, not the one kept by the test, so the deposit is
        // continued from what the app had stored. The comparison above has shown that the optional
        // holds a value.
        _e2e.router().push(QStringLiteral("/deposit-continue/") + *stored);
        DepositScreen *screen = depositScreen();
        QVERIFY(screen);
        QCOMPARE(screen->body(), DepositBody::Instructions);
        // Polling has to have started again, or pollUntilResult() would find no running poll to
        // drive.
        QVERIFY(screen->flow().state().polling);
        QCOMPARE(screen->flow().state().deposit->request_uid, uid);

        QCOMPARE(_e2e.sim().control(QStringLiteral("/deposits/%1/settle").arg(uid)).status, 200);
        QVERIFY(pollUntilResult(screen));
        QCOMPARE(screen->findChild<TerminalResultCard *>()->title(),
                 QStringLiteral("Payment completed"));
    }
};

QTEST_MAIN(TestDepositJourneys)
#include "tst_deposit_journeys.moc"
