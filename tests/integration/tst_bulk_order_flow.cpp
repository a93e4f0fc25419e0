/*
 * Runs BulkOrderFlow over short entry lists against a local OrderDesk and checks what reaches the
 * server and how each line ends. A test scripts delays or replies on the server, builds a flow,
 * starts it and lets the event loop run until the flow reaches the state it waits for. It then
 * compares a one-letter-per-line summary with the requests the server recorded. Replies have to be
 * scripted before start(), because the first orders go out as soon as the loop runs.
 */
#include "data/models/json_value.h"
#include "data/repositories/session_manager.h"
#include "order_desk.h"
#include "screens/place_order/bulk_order_flow.h"
#include "ui_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::OrderDesk;
using orvo::test::ScriptedReply;

namespace {

const QByteArray kDuplicate =
    R"({"duplicate_detected":true,"message":"Already pending","existing_order_id":40,)"
    R"("existing_order_ref":"ORV-100040","existing_order_status":"pending"})";
// The entries are all different because replies are scripted by entry and sentEntries() is
// compared with this list as a whole.
const QStringList kEntries{"111", "222", "333", "444", "555"};

// Ignores the key and returns the fallback text, so expected messages can be written out here,
// such as "Skipped: duplicate of ORV-100040".
QString english(const QString &, const QString &fallback) {
    return fallback;
}

QList<BulkLine> linesOf(const QStringList &entries) {
    QList<BulkLine> lines;
    for (int i = 0; i < entries.size(); ++i)
        lines.append(BulkLine{i + 1, entries.at(i), QString()});
    return lines;
}

ServiceItem unlockService() {
    return ServiceItem::fromJson(json::parse(R"({"id":7,"name":"Unlock","price":2})").toMap());
}

// Packs the run into one string, a letter per result, so that a single comparison covers every
// line: "PFNNN" is one line placed, one failed and three not sent. The letter is picked by the
// enum's numeric value, so a state added or moved in BulkLineState needs the same change in codes.
QString states(const BulkOrderFlow &flow) {
    static const char codes[] = "WSAPKFN"; // Waiting … NotSent, in the enum's order
    QString text;
    for (const BulkResult &result : flow.results())
        text += QLatin1Char(codes[int(result.state)]);
    return text;
}

} // namespace

// The bulk run against a scripted server: what is sent, in which order and how many at a time,
// and what each kind of answer does to the rest of the run.
class TestBulkOrderFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderDesk> _server;

    // The test holds the returned flow in a local variable, so the flow is destroyed before
    // cleanup() drops the server it talks to. Only the estimate test passes a clock of its own.
    std::unique_ptr<BulkOrderFlow> flowFor(const QStringList &entries,
                                           BulkOrderFlow::Clock clock = {}) {
        return std::make_unique<BulkOrderFlow>(unlockService(), linesOf(entries), 1,
                                               QMap<QString, QString>{{"model", "A1"}}, english,
                                               std::move(clock));
    }

private Q_SLOTS:
    // A new server for each test starts with no recorded orders and no scripted replies. The
    // session is started after that, since it has to point at this server.
    void init() {
        _server = std::make_unique<OrderDesk>();
        test::startSessionOn(*_server);
        SessionManager::instance().setDecimalPlaces(2);
    }

    void cleanup() { _server.reset(); }

    void onlyValidLinesAreSent() {
        QList<BulkLine> lines = linesOf(kEntries);
        lines[1].error = QStringLiteral("Digits only");
        BulkOrderFlow flow(unlockService(), lines, 1, {}, english);
        QCOMPARE(flow.total(), 4);
        QCOMPARE(flow.results().at(1).line, 3);
    }

    void placesInListOrderTwoAtATime() {
        // The delay keeps an order open long enough for the second one to overlap it; the highest
        // inFlight() seen on any change is then compared with the limit.
        _server->delayMs = 30;
        auto flow = flowFor(kEntries);
        int most = 0;
        connect(flow.get(), &BulkOrderFlow::changed, this,
                [&] { most = std::max(most, flow->inFlight()); });
        QSignalSpy finished(flow.get(), &BulkOrderFlow::finished);
        flow->start();
        QTRY_VERIFY(flow->isFinished());
        QCOMPARE(most, BulkOrderFlow::kMaxInFlight);
        QCOMPARE(_server->sentEntries(), kEntries);
        QCOMPARE(states(*flow), QStringLiteral("PPPPP"));
        QCOMPARE(flow->results().at(2).reference, QStringLiteral("ORV-333"));
        QCOMPARE(flow->results().at(2).orderId, 333);
        QCOMPARE(flow->done(), 5);
        QCOMPARE(finished.size(), 1);
        // The custom fields given to flowFor() have to arrive in the order's body under
        // "custom_data"; the last order stands for the others.
        const QJsonObject body = QJsonDocument::fromJson(_server->last().body).object();
        QCOMPARE(body.value("custom_data").toObject().value("model").toString(), "A1");
    }

    void neverMoreThanTwoWaiting() {
        _server->byEntry = {{"111", ScriptedReply::never()}, {"222", ScriptedReply::never()}};
        auto flow = flowFor(kEntries);
        flow->start();
        QTRY_COMPARE(_server->orders().size(), 2);
        // Two orders are already there, so the count alone would pass at once. The pause gives a
        // third order time to show up if the limit did not hold.
        QTest::qWait(100);
        QCOMPARE(_server->orders().size(), 2);
        QCOMPARE(states(*flow), QStringLiteral("SSWWW"));
    }

    // Entries 222 and 444 are reported as duplicates; the first report asks once for the run.
    void duplicates_data() {
        QTest::addColumn<DuplicateChoice>("choice");
        QTest::addColumn<QList<bool>>("perLine");
        QTest::addColumn<QString>("states");
        // The flags hold one string per entry and one letter per sending: "ft" was sent plainly
        // first and then again with force.
        QTest::addColumn<QStringList>("forceFlags");
        // 222 goes out twice, plain and then forced. 333, 444 and 555 are forced from the start,
        // so 444 is placed without its duplicate report ever coming up.
        QTest::newRow("place them anyway: the rest goes forced")
            << DuplicateChoice::PlaceAll << QList<bool>{} << "PPPPP"
            << QStringList{"f", "ft", "t", "t", "t"};
        // 444 is still sent unforced and reported as a duplicate, then skipped on the strength of
        // the first answer. No entry is sent twice.
        QTest::newRow("skip them: the later one too, without asking")
            << DuplicateChoice::SkipAll << QList<bool>{} << "PKPKP"
            << QStringList{"f", "f", "f", "f", "f"};
        // The answers are used up in order: true sends 222 again with force, false skips 444. The
        // lines between them go out unforced.
        QTest::newRow("per line: place one, skip the other")
            << DuplicateChoice::PerLine << QList<bool>{true, false} << "PPPKP"
            << QStringList{"f", "ft", "f", "f", "f"};
    }

    void duplicates() {
        QFETCH(DuplicateChoice, choice);
        QFETCH(QList<bool>, perLine);
        // 111 answers late, so the question is open before anything after 222 is sent.
        ScriptedReply late = ScriptedReply::json(201, R"({"id":1,"status":"pending"})");
        late.delayMs = 100;
        _server->byEntry = {{"111", late},
                            {"222", ScriptedReply::json(409, kDuplicate)},
                            {"444", ScriptedReply::json(409, kDuplicate)}};
        auto flow = flowFor(kEntries);
        flow->start();
        int runQuestions = 0;
        while (!flow->isFinished()) {
            // Each pass waits for the end or for the next question, then answers one question.
            // Without the first condition the last pass would wait for a question that never comes
            // and time out.
            QTRY_VERIFY(flow->isFinished() || flow->asksForChoice() || flow->askedLine());
            if (flow->asksForChoice()) {
                ++runQuestions;
                QCOMPARE(flow->askedWarning()->existing_order_ref, QStringLiteral("ORV-100040"));
                flow->chooseDuplicates(choice);
            } else if (const auto line = flow->askedLine()) {
                // takeFirst() needs a non-empty list, so a line question in a row that expects
                // none fails here first.
                QVERIFY(!perLine.isEmpty());
                QCOMPARE(flow->results().at(*line).state, BulkLineState::Asking);
                flow->decideLine(perLine.takeFirst());
            }
        }
        QCOMPARE(runQuestions, 1);
        // No answer may be left over: each prepared one has to have been asked for.
        QVERIFY(perLine.isEmpty());
        QTEST(states(*flow), "states");
        QTEST(_server->forceFlags(kEntries), "forceFlags");
        if (choice == DuplicateChoice::SkipAll)
            QCOMPARE(flow->results().at(1).error,
                     QStringLiteral("Skipped: duplicate of ORV-100040"));
    }

    // 222 answers at once while 111 is still on its way: the stop comes before anything else is
    // sent, and 111 still lands.
    void stops_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<BulkStop>("reason");
        QTest::addColumn<QString>("message");
        QTest::newRow("402") << 402 << QByteArray(R"({"detail":"Insufficient balance: 2.00"})")
                             << BulkStop::Balance << "Insufficient balance: 2.00";
        // The refusal's text decides here, not its status: a 400 that names the balance stops the
        // run just as a 402 does.
        QTest::newRow("balance named in another refusal")
            << 400 << QByteArray(R"({"detail":"Insufficient balance"})") << BulkStop::Balance
            << "Insufficient balance";
        QTest::newRow("session ended")
            << 401 << QByteArray(R"({"detail":"Expired"})") << BulkStop::SignedOut << QString();
        QTest::newRow("update required")
            << 426 << QByteArray(R"({"detail":"Update"})") << BulkStop::UpdateRequired << QString();
    }

    void stops() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedReply slow =
            ScriptedReply::json(201, R"({"id":1,"reference_id":"ORV-1","status":"pending"})");
        // The delay keeps 111 out while 222 is refused, so the stop happens with one order still
        // unanswered.
        slow.delayMs = 150;
        _server->byEntry = {{"111", slow}, {"222", ScriptedReply::json(status, body)}};
        auto flow = flowFor(kEntries);
        flow->start();
        QTRY_COMPARE(flow->results().at(1).state, BulkLineState::Failed);
        // isSending() turns false at the stop, while isFinished() has to wait for the reply to
        // 111.
        QVERIFY(!flow->isSending());
        QTRY_VERIFY(flow->isFinished());
        QCOMPARE(states(*flow), QStringLiteral("PFNNN"));
        QCOMPARE(_server->orders().size(), 2);
        QTEST(flow->stopReason(), "reason");
        QTEST(flow->stopMessage(), "message");
    }

    void otherFailuresMarkTheLineAndGoOn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // An empty text means that the exact wording is not compared; the line still needs some
        // error to show.
        QTest::newRow("refused with a reason") << 422 << "IMEI is not valid";
        QTest::newRow("server error") << 500 << "";
    }

    void otherFailuresMarkTheLineAndGoOn() {
        QFETCH(int, status);
        QFETCH(QString, error);
        _server->byEntry = {
            {"333", ScriptedReply::json(status, R"({"detail":"IMEI is not valid"})")}};
        auto flow = flowFor(kEntries);
        flow->start();
        QTRY_VERIFY(flow->isFinished());
        QCOMPARE(states(*flow), QStringLiteral("PPFPP"));
        QCOMPARE(flow->stopReason(), BulkStop::None);
        QVERIFY(!flow->results().at(2).error.isEmpty());
        if (!error.isEmpty()) QCOMPARE(flow->results().at(2).error, error);
    }

    void cancelSendsNothingMore() {
        _server->delayMs = 100;
        auto flow = flowFor(kEntries);
        flow->start();
        QTRY_COMPARE(_server->orders().size(), 2);
        flow->cancel();
        QCOMPARE(flow->stopReason(), BulkStop::Cancelled);
        QVERIFY(!flow->isSending());
        // Checked right after cancel(), without running the event loop: waiting lines change at
        // once, while the two orders already sent keep their state until their replies come.
        QCOMPARE(states(*flow), QStringLiteral("SSNNN"));
        QTRY_VERIFY(flow->isFinished());
        QCOMPARE(states(*flow), QStringLiteral("PPNNN"));
        QCOMPARE(_server->orders().size(), 2);
    }

    void cancelWhileAskingDropsTheQuestion() {
        _server->byEntry = {{"111", ScriptedReply::json(409, kDuplicate)}};
        auto flow = flowFor(kEntries);
        flow->start();
        QTRY_VERIFY(flow->asksForChoice());
        flow->cancel();
        QVERIFY(!flow->asksForChoice());
        QTRY_VERIFY(flow->isFinished());
        // The line that was asking ends as not sent rather than skipped or failed, and 222, sent
        // alongside it, is still placed.
        QCOMPARE(states(*flow), QStringLiteral("NPNNN"));
    }

    void estimateOnceALineIsAnswered() {
        qint64 now = 0;
        // These two never answer, so done() stops at 2 and both count as left although they were
        // sent: 3000 ms / 2 answered × 2 left = 3000 ms.
        _server->byEntry = {{"333", ScriptedReply::never()}, {"444", ScriptedReply::never()}};
        auto flow = flowFor(QStringList{"111", "222", "333", "444"}, [&now] { return now; });
        flow->start();
        // With no line answered there is no average to work from, so there is no estimate rather
        // than zero.
        QCOMPARE(flow->remainingMs(), std::nullopt);
        QTRY_COMPARE(flow->done(), 2);
        now = 3000;
        // Two lines took 3 s together, two are left.
        QCOMPARE(flow->remainingMs(), std::optional<qint64>(3000));
    }
};

QTEST_GUILESS_MAIN(TestBulkOrderFlow)
#include "tst_bulk_order_flow.moc"
