/*
 * Drives the upload of a manual transfer's receipt through the real deposit screen. A pending
 * deposit put in the session manager makes the screen show its manual panel; clicking upload asks
 * a scripted picker for a file, and a scripted server counts and answers the POST that may follow.
 * A test therefore scripts the reply and the picked file first, then opens the panel, clicks, and
 * waits with the QTRY macros because the outcome arrives through the event loop. The fixture is
 * rebuilt around each test, so request counts start from zero.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "data/repositories/session_manager.h"
#include "manual_timer.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/deposit/instructions/manual_instructions.h"
#include "screens/deposit/instructions/note_input.h"
#include "screens/deposit/instructions/receipt_file.h"
#include "scripted_file_picker.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/terminal/terminal_button.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ManualTimers;
using orvo::test::ScriptedFilePicker;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// The same uid stands in the proof path and in the stored deposit below; the three must agree, or
// requests would be counted under a path the screen does not post to.
const QString kUid = QStringLiteral("dep-9");
const QString kProof = QStringLiteral("/mobile/v1/wallet/deposit/dep-9/proof");
// The eight signature bytes that open a PNG file. The tests follow them with padding, so a file
// passes as an image by its first bytes without holding a picture.
const QByteArray kPng("\x89PNG\r\n\x1A\n", 8);
const QByteArray kManualDeposit =
    "{\"request_uid\":\"dep-9\",\"provider_metadata\":{\"method\":\"manual_payment\","
    "\"display_method_name\":\"Bank transfer\",\"amount\":40}}";

} // namespace

// The manual transfer's receipt upload from its panel on the deposit screen: what is refused
// before any request, what is sent, and the panel while a receipt is on its way.
class ReceiptUploadTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<ManualTimers> _timers;
    std::unique_ptr<OrvoAppState> _state;
    std::unique_ptr<DepositScreen> _screen;
    // Borrowed: init gives the picker itself to FilePicker::install, so this pointer must not be
    // deleted here.
    ScriptedFilePicker *_picker = nullptr;

    bool accepted() const { return _screen && _screen->flow().state().proofUploaded; }

    // A file of `size` bytes that starts like `head`.
    QString writeFile(const QString &name, const QByteArray &head, qint64 size) {
        // Resizing after the write pads the file with zero bytes: the 8 bytes of kPng and a size
        // of 64 give 56 zeros after the signature. A file that cannot be opened gives an empty
        // path.
        const QString path = _dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(head);
        file.resize(size);
        return path;
    }

    // The panel of the stored manual transfer, continued on a shown deposit screen.
    ManualInstructions *openPanel() {
        // The deposit is stored before the screen is built, because the screen is given nothing
        // but the uid.
        SessionManager::instance().savePendingDeposit(kUid, json::parse(kManualDeposit).toMap());
        _screen = std::make_unique<DepositScreen>(kUid);
        _screen->resize(420, 900);
        _screen->show();
        // The cast gives null when the screen shows another body, which is why the tests verify
        // the panel before using it.
        return qobject_cast<ManualInstructions *>(_screen->bodyWidget());
    }

    void choose(const QString &path) {
        _picker->answer = PickedFile{path, QFileInfo(path).fileName()};
    }

    int proofRequests() const { return _server->requestCount(kProof); }

private Q_SLOTS:
    void initTestCase() { orvo::test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        test::startSessionOn(*_server);
        _server->on("GET", QStringLiteral("/mobile/v1/wallet/gateways"),
                    ScriptedReply::json(200, "[]"));
        _timers = std::make_unique<ManualTimers>();
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        auto picker = std::make_unique<ScriptedFilePicker>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        _picker = picker.get();
        FilePicker::install(std::move(picker));
    }

    void cleanup() {
        // Teardown runs against the order of creation: the screen goes while the app state, timers
        // and server it was opened with still exist.
        _screen.reset();
        _state.reset();
        _timers.reset();
        _server.reset();
    }

    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        // The two rows sit on either side of the limit, which itself still counts as allowed.
        QTest::newRow("exactly 10 MiB") << kMaxReceiptBytes << true;
        QTest::newRow("one byte more") << kMaxReceiptBytes + 1 << false;
    }

    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        _server->on("POST", kProof, ScriptedReply::json(200, "{\"ok\":true}"));
        choose(writeFile(QStringLiteral("receipt.png"), kPng, size));
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->uploadButton()->click();
        if (sent) {
            QTRY_VERIFY(accepted());
            QCOMPARE(proofRequests(), 1);
            // The multipart body wraps the file in headers and boundaries, so a body larger than
            // the limit shows that the file was sent whole.
            QVERIFY(_server->last().body.size() > kMaxReceiptBytes);
            QCOMPARE(_screen->flow().proofUpload().error, QString());
            QCOMPARE(_screen->body(), DepositBody::PendingReview);
        } else {
            QTRY_COMPARE(panel->error(), QStringLiteral("Image too large (max 10 MB)"));
            // A count of zero proves little right after the click; the pause gives a request sent
            // by mistake time to reach the server.
            QTest::qWait(50);
            QCOMPARE(proofRequests(), 0);
            QVERIFY(!accepted());
        }
    }

    void contentThatIsNoImageIsRefusedBeforeAnyRequest() {
        // The name says PNG and 2048 bytes is far below the limit, so the refusal can come from
        // nothing but the first bytes, which are those of a PDF.
        choose(writeFile(QStringLiteral("receipt.png"), "%PDF-1.7\n", 2048));
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->uploadButton()->click();
        QTRY_COMPARE(panel->error(), QStringLiteral("Only JPEG, PNG, GIF or WebP images allowed"));
        QCOMPARE(proofRequests(), 0);
    }

    void cancelledPickerChangesNothing() {
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->uploadButton()->click();
        // No answer was set on the picker, which stands for a cancelled choice. The error is empty
        // before the click too, so the test first waits until the picker has been asked.
        QTRY_COMPARE(_picker->asked, 1);
        QCOMPARE(panel->error(), QString());
        QVERIFY(!panel->isUploading());
        QCOMPARE(proofRequests(), 0);
    }

    void note_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sentNote"); // empty: no note part at all
        QTest::newRow("only spaces") << "   \n  " << QByteArray();
        QTest::newRow("trimmed") << "  paid from BCP  " << QByteArray("paid from BCP");
    }

    void note() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sentNote);
        _server->on("POST", kProof, ScriptedReply::json(200, "{}"));
        choose(writeFile(QStringLiteral("r.png"), kPng, 64));
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->noteInput()->setText(typed);
        panel->uploadButton()->click();
        QTRY_COMPARE(proofRequests(), 1);
        const QByteArray body = _server->last().body;
        QCOMPARE(body.contains("name=\"note\""), !sentNote.isEmpty());
        // In a multipart body a blank line ends a part's headers and a line break ends its
        // content. Matching both around "paid from BCP" shows that the outer spaces were dropped.
        if (!sentNote.isEmpty()) QVERIFY(body.contains("\r\n\r\n" + sentNote + "\r\n"));
    }

    void noteStopsAtItsLimit() {
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        // 600 characters are cut to the limit of 500 rather than refused, and the counter follows
        // the text kept.
        panel->noteInput()->setText(QString(600, u'x'));
        QCOMPARE(panel->noteInput()->text().size(), ManualInstructions::kMaxNoteLength);
        QCOMPARE(panel->noteInput()->counterText(), QStringLiteral("500/500"));
    }

    void controlsAreDisabledWhileUploading() {
        // A reply that never comes holds the upload in flight while the panel is examined.
        _server->on("POST", kProof, ScriptedReply::never());
        choose(writeFile(QStringLiteral("r.png"), kPng, 64));
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->uploadButton()->click();
        QTRY_VERIFY(panel->isUploading());
        QVERIFY(panel->uploadButton()->isLoading());
        QVERIFY(!panel->uploadButton()->hasAction());
        QVERIFY(!panel->noteInput()->isEnabled());
        QVERIFY(!panel->cancelButton()->hasAction());
        QCOMPARE(panel->uploadButton()->text(), QStringLiteral("Uploading receipt..."));
        // A second click during the upload must not open the picker again, so its count stays at
        // 1.
        panel->uploadButton()->click();
        QCOMPARE(_picker->asked, 1);
    }

    void refusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("server's message") << 413 << QByteArray("{\"message\":\"Too big here\"}")
                                          << QStringLiteral("Too big here");
        // A 201 is a success in HTTP, yet the upload counts as accepted on 200 alone; a body
        // without a message falls back to the panel's own text.
        QTest::newRow("accepted but not 200")
            << 201 << QByteArray("{}") << QStringLiteral("Error uploading receipt");
    }

    void refusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        _server->on("POST", kProof, ScriptedReply::json(status, reply));
        choose(writeFile(QStringLiteral("r.png"), kPng, 64));
        ManualInstructions *panel = openPanel();
        QVERIFY(panel);
        panel->uploadButton()->click();
        QTRY_COMPARE(panel->error(), error);
        // The error may show before the upload state is cleared, so this is waited for separately;
        // the button must then have its action back for another try.
        QTRY_VERIFY(!panel->isUploading());
        QVERIFY(!accepted());
        QVERIFY(panel->uploadButton()->hasAction());
    }
};

QTEST_MAIN(ReceiptUploadTest)
#include "tst_receipt_upload.moc"
