/*
 * Exercises the simulator's fault layer without a network: a plan text becomes a list of rates, an
 * injector seeded with a number decides request by request whether a fault is due, and separate
 * functions build the refusal or distort a finished reply. The decisions form a sequence, so the
 * tests compare whole runs from fresh injectors and check counts against wide limits. Refusals and
 * distortions are called directly with a chosen kind, which keeps chance out of those tests except
 * for the choice of shape.
 */
#include "fault_injector.h"
#include "json_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest/QTest>

using namespace orvo::sim;

namespace {

// Each call to next moves the injector on, so the list continues from wherever it stands. Two
// lists are comparable only if both injectors start fresh.
QList<std::optional<FaultKind>> decisions(FaultInjector &injector, int count) {
    QList<std::optional<FaultKind>> out;
    for (int i = 0; i < count; ++i)
        out.append(injector.next());
    return out;
}

// Drops the error, so a mistyped plan would silently become a plan without faults. Texts passed
// here have to be valid; planSyntax is the test that looks at errors.
QList<FaultRate> plan(const QString &text) {
    QString error;
    const auto rates = parseFaultPlan(text, error);
    return rates.value_or(QList<FaultRate>());
}

} // namespace

// The sim's fault layer on its own: the plan syntax, seeded decisions and what each distortion
// does to a reply.
class TstSimFaultInjector : public QObject {
    Q_OBJECT
private slots:
    void planSyntax_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rates");
        QTest::newRow("realistic mix")
            << "500=0.02,502=0.01,503=0.01,slow=0.002,cut=0.02,truncate=0.02,ctype=0.02,"
               "shape=0.02,401=0.01,426=0.005,429=0.01"
            << 11;
        QTest::newRow("blanks and an empty item") << " cut = 0.5 ,, 429=0.5 " << 2;
        // An empty plan is valid and has 0 rates. That differs from -1, which marks a text the
        // parser must refuse.
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("unknown name") << "404=0.1" << -1;
        QTest::newRow("no probability") << "cut" << -1;
        QTest::newRow("above one") << "cut=1.5" << -1;
        QTest::newRow("negative") << "cut=-0.1" << -1;
        QTest::newRow("twice") << "cut=0.1,cut=0.2" << -1;
        // Each rate is fine alone, but together they make 1.2. A request gets at most one fault,
        // so the rates share a single whole.
        QTest::newRow("sum above one") << "cut=0.6,shape=0.6" << -1;
    }
    void planSyntax() {
        QFETCH(QString, text);
        QFETCH(int, rates);
        QString error;
        const auto parsed = parseFaultPlan(text, error);
        if (rates < 0) {
            QVERIFY(!parsed);
            // The message opens with the option's name, so it tells the user which argument was
            // wrong.
            QVERIFY(error.startsWith(QStringLiteral("--faults")));
        } else {
            QVERIFY2(parsed, qPrintable(error));
            QCOMPARE(parsed->size(), rates);
        }
    }

    void sameSeedSameFaultsOtherSeedOthers() {
        // Four kinds at 0.1 each, so 0.4 of the requests should get a fault. The checks below rest
        // on these numbers.
        const auto rates = plan(QStringLiteral("500=0.1,cut=0.1,shape=0.1,429=0.1"));
        FaultInjector first(rates, 42);
        FaultInjector again(rates, 42);
        FaultInjector other(rates, 43);
        const auto seen = decisions(first, 2000);
        QCOMPARE(decisions(again, 2000), seen);
        QVERIFY(decisions(other, 2000) != seen);
        // About 40 % of the requests misbehave, and each kind gets its share.
        const auto injected = first.stats().value("injected").toObject();
        QCOMPARE(first.stats().value("requests").toInteger(), 2000);
        const qint64 total = first.stats().value("total").toInteger();
        // 2000 requests at 0.4 give about 800 faults, and the limits leave 150 on either side for
        // chance.
        QVERIFY2(total > 650 && total < 950, qPrintable(QString::number(total)));
        // Each kind should come up about 200 times, 2000 at 0.1; more than 120 shows that none is
        // crowded out by the others.
        for (const char *name : {"500", "cut", "shape", "429"})
            QVERIFY2(injected.value(QLatin1String(name)).toInteger() > 120, name);
        // Not in the plan, so it has to stay at zero. A name that is absent from the statistics
        // reads as zero too.
        QCOMPARE(injected.value("slow").toInteger(), 0);
    }

    void sessionAndUpdateFaultsComeInBursts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("401") << "401=0.05" << int(FaultKind::Unauthorized);
        QTest::newRow("426") << "426=0.05" << int(FaultKind::UpdateRequired);
    }
    // Walks through the decisions and measures each unbroken run of faults, to show that these
    // kinds arrive in groups of kBurstLength and not singly.
    void sessionAndUpdateFaultsComeInBursts() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        FaultInjector injector(plan(text), 7);
        const auto seen = decisions(injector, 3000);
        int runs = 0;
        // The loop header does not advance the index. The gap branch moves it by one and the inner
        // loop moves it past a whole run, so a new branch here has to move it as well.
        for (int i = 0; i < seen.size();) {
            if (!seen.at(i)) {
                ++i;
                continue;
            }
            int length = 0;
            while (i < seen.size() && seen.at(i)) {
                QCOMPARE(int(*seen.at(i)), kind);
                ++length;
                ++i;
            }
            // Two bursts may meet, and the last one may be cut off by the end of the run.
            QVERIFY(length % FaultInjector::kBurstLength == 0 || i == seen.size());
            ++runs;
        }
        // Without this, a plan that never fired would pass, because the checks inside the loop
        // would not be reached.
        QVERIFY(runs > 20);
    }

    void noPlanNeverFaults() {
        FaultInjector injector;
        for (const auto &decision : decisions(injector, 500))
            QVERIFY(!decision);
        QCOMPARE(injector.stats().value("total").toInteger(), 0);
    }

    void refusals_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("500") << int(FaultKind::Status500) << 500 << QByteArray("text/html");
        QTest::newRow("502") << int(FaultKind::Status502) << 502 << QByteArray("text/html");
        QTest::newRow("503") << int(FaultKind::Status503) << 503 << QByteArray("text/html");
        QTest::newRow("401") << int(FaultKind::Unauthorized) << 401
                             << QByteArray("application/json");
        QTest::newRow("426") << int(FaultKind::UpdateRequired) << 426
                             << QByteArray("application/json");
        QTest::newRow("429") << int(FaultKind::TooManyRequests) << 429
                             << QByteArray("application/json");
    }
    void refusals() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QVERIFY(FaultInjector::isRefusal(FaultKind(kind)));
        // The version is passed for every kind, but only the 426 reply is checked for it, as
        // min_version.
        const HttpReply reply = FaultInjector::refusal(FaultKind(kind), QStringLiteral("9.0"));
        QCOMPARE(reply.status, status);
        // Compares only the beginning, so the type may be followed by a parameter such as a
        // character set.
        QVERIFY(reply.contentType.startsWith(contentType));
        if (contentType == "text/html") {
            QVERIFY(reply.body.startsWith("<!DOCTYPE html>"));
        } else {
            const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
            QVERIFY(!body.value("detail").toString().isEmpty());
            if (status == 426) QCOMPARE(body.value("min_version").toString(), "9.0");
        }
    }

    void distortionsChangeTheRoutesReply() {
        const HttpReply original =
            jsonReply(QJsonObject{{"balance", 250.5}, {"id", 7}, {"items", QJsonArray{1, "a"}}});
        // The plan is empty because distort is told which fault to apply; the seed still matters
        // for the shape picked further down.
        FaultInjector injector({}, 5);
        QVERIFY(!FaultInjector::isRefusal(FaultKind::Truncate));

        const HttpReply truncated = injector.distort(FaultKind::Truncate, original);
        QCOMPARE(truncated.status, 200);
        // Exactly the first half remains while the status stays 200, so a client can notice the
        // damage only by looking at the body.
        QCOMPARE(truncated.body, original.body.left(original.body.size() / 2));
        // The closing brace is in the lost half, so what is left cannot parse as JSON.
        QVERIFY(QJsonDocument::fromJson(truncated.body).isNull());

        const HttpReply typed = injector.distort(FaultKind::ContentType, original);
        QCOMPARE(typed.body, original.body);
        QVERIFY(typed.contentType.startsWith("text/html"));

        // Both shapes come up: the object inside an array, and every number as a text.
        bool wrapped = false;
        bool texts = false;
        // The injector picks a shape anew on each call, so one call would show just one of them.
        // The seed is fixed, so the 40 picks are the same in each run.
        for (int i = 0; i < 40; ++i) {
            const auto document =
                QJsonDocument::fromJson(injector.distort(FaultKind::Shape, original).body);
            if (document.isArray()) {
                // The id has to be a number still, as toInt would give 0 for a text: wrapping
                // leaves the object inside untouched.
                QCOMPARE(document.array().at(0).toObject().value("id").toInt(), 7);
                wrapped = true;
            } else {
                const QJsonObject object = document.object();
                QCOMPARE(object.value("balance").toString(), "250.5");
                QCOMPARE(object.value("id").toString(), "7");
                // The number sits inside a list, so the change to text has to reach nested values
                // and not just the members at the top.
                QCOMPARE(object.value("items").toArray().at(0).toString(), "1");
                texts = true;
            }
        }
        QVERIFY(wrapped && texts);
    }

    void rawReplyAnnouncesTheGivenLength() {
        HttpReply reply = jsonReply(QJsonObject{{"a", 1}});
        // Replaces the 7 bytes of {"a":1} with its first 4, while the length passed below stays 7.
        // A receiver is then told to expect 3 bytes that do not come.
        reply.body = "{\"a\"";
        const QByteArray bytes = rawHttpReply(reply, 7);
        QVERIFY(bytes.startsWith("HTTP/1.1 200 OK\r\n"));
        // Also fixes the place of the length as the last header, directly before the blank line
        // and the shortened body.
        QVERIFY(bytes.contains("\r\nContent-Length: 7\r\n\r\n{\"a\""));
        QVERIFY(bytes.endsWith("\r\n\r\n{\"a\""));
    }
};

// Runs without an application object, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TstSimFaultInjector)
#include "tst_sim_fault_injector.moc"
