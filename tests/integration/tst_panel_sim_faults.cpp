/*
 * Starts a simulator with a chosen fault plan, sends it requests through a plain Qt network
 * manager, and compares what arrives with the simulator's own fault counters. Ordinary requests go
 * through get(), which keeps transport errors and headers visible, while counters and the clock
 * are reached through the PanelSim helper. startWith() must succeed before get() runs, because
 * get() takes the address from the current simulator. Tests using startWith() share one database
 * path and replace the simulator object.
 */
#include "panel_sim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using orvo::test::PanelSim;

namespace {

// Holds copies of what a reply carried, so results outlive the QNetworkReply. A status of 0 means
// no HTTP status was received.
struct Exchange {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

} // namespace

// The sim started with one fault at probability 1, seen from the wire: each kind does what its
// name says, and control calls stay truthful.
class TstPanelSimFaults : public QObject {
    Q_OBJECT
private slots:
    void eachKindMisbehavesAsNamed_data();
    void eachKindMisbehavesAsNamed();
    void slowReplyOutlastsAShortTimeOutAndArrivesLater();
    void controlCallsAreNeverFaulted();
    void badPlanIsRefusedAtStart();

private:
    bool startWith(const QString &faults, QStringList extra = {});
    Exchange get(const QString &path, int transferTimeoutMs = 60000);

    QTemporaryDir _dir;
    std::unique_ptr<PanelSim> _sim;
    QNetworkAccessManager _network;
};

bool TstPanelSimFaults::startWith(const QString &faults, QStringList extra) {
    _sim = std::make_unique<PanelSim>();
    QString error;
    extra << QStringLiteral("--faults") << faults << QStringLiteral("--seed")
          << QStringLiteral("11");
    const bool up = _sim->start(_dir.filePath(QStringLiteral("sim.db")), true, error, extra);
    if (!up) qWarning("%s", qPrintable(error));
    return up;
}

Exchange TstPanelSimFaults::get(const QString &path, int transferTimeoutMs) {
    QNetworkRequest request(QUrl(_sim->baseUrl() + path));
    // The header satisfies the version gate; without it a genuine 426 could pass for an injected
    // one.
    request.setRawHeader("X-App-Version", "4.0.2.8");
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = _network.get(request);
    Exchange result;
    // The 90 s wait exceeds the default 60 s transfer time-out, so a stalled transfer normally
    // ends with Qt's own error first.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 90000)) {
        reply->abort();
        // abort() would report OperationCanceledError, the same as a transfer time-out, so this
        // path gets a different error.
        result.error = QNetworkReply::UnknownNetworkError;
    } else {
        result.error = reply->error();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

void TstPanelSimFaults::eachKindMisbehavesAsNamed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    // The row name serves as fault kind and expected status: "503" yields the plan "503=1" and the
    // status 503.
    for (const char *kind : {"500", "502", "503", "401", "426", "429"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QByteArray(kind).toInt();
    QTest::newRow("truncate") << "truncate" << 200;
    QTest::newRow("ctype") << "ctype" << 200;
    QTest::newRow("shape") << "shape" << 200;
    QTest::newRow("cut") << "cut" << 200;
}

void TstPanelSimFaults::eachKindMisbehavesAsNamed() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QVERIFY(startWith(kind + QStringLiteral("=1")));
    const Exchange reply = get(QStringLiteral("/mobile/v1/config"));
    QCOMPARE(reply.status, status);
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (status >= 500) {
        QVERIFY(reply.contentType.startsWith("text/html"));
        QVERIFY(reply.body.contains("<html>"));
    } else if (status != 200) {
        QVERIFY(!document.object().value("detail").toString().isEmpty());
    } else if (kind == u"truncate") {
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QVERIFY(!reply.body.isEmpty());
        // A null document means the text did not parse, so a non-empty body here is broken JSON.
        QVERIFY(document.isNull());
    } else if (kind == u"ctype") {
        QVERIFY(reply.contentType.startsWith("text/html"));
        QVERIFY(document.object().contains("currency"));
    } else if (kind == u"shape") {
        // isUndefined() is true just for a missing key, so an object whose "currency" is null
        // still passes.
        QVERIFY(document.isArray() || !document.object().value("currency").isUndefined());
        QVERIFY(document.isArray() || document.object().size() > 0);
    } else {
        // Announced length, half a body, then the connection closes.
        QCOMPARE(reply.error, QNetworkReply::RemoteHostClosedError);
    }
    const QJsonObject stats = _sim->send("GET", QStringLiteral("/__sim/faults")).json();
    // One request at probability 1 must be counted exactly once under its own kind.
    QCOMPARE(stats.value("injected").toObject().value(kind).toInteger(), 1);
    _sim->stop();
}

void TstPanelSimFaults::slowReplyOutlastsAShortTimeOutAndArrivesLater() {
    QVERIFY(startWith(QStringLiteral("slow=1"), {QStringLiteral("--slow-seconds"), "2"}));
    // The 300 ms limit ends well before the 2 s delay; the next call has 60 s and must receive the
    // intact config.
    const Exchange impatient = get(QStringLiteral("/mobile/v1/config"), 300);
    QCOMPARE(impatient.error, QNetworkReply::OperationCanceledError);
    const Exchange patient = get(QStringLiteral("/mobile/v1/config"));
    QCOMPARE(patient.error, QNetworkReply::NoError);
    QCOMPARE(patient.status, 200);
    QVERIFY(QJsonDocument::fromJson(patient.body).object().contains("currency"));
    _sim->stop();
}

void TstPanelSimFaults::controlCallsAreNeverFaulted() {
    // The two probabilities add up to 1, so whichever kind is drawn, an ordinary request fails
    // with 500 or 401.
    QVERIFY(startWith(QStringLiteral("500=0.5,401=0.5")));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(_sim->control(QStringLiteral("/advance"), {{"seconds", 1}}).status, 200);
    for (int i = 0; i < 6; ++i)
        QVERIFY(get(QStringLiteral("/mobile/v1/config")).status >= 400);
    const QJsonObject stats = _sim->send("GET", QStringLiteral("/__sim/faults")).json();
    // Six config requests were sent after five clock calls; a count of 6 shows that the clock
    // calls are left out.
    QCOMPARE(stats.value("requests").toInteger(), 6);
    QCOMPARE(stats.value("total").toInteger(), 6);
    _sim->stop();
}

void TstPanelSimFaults::badPlanIsRefusedAtStart() {
    // A local simulator is used because this start has to fail, and the error must name the
    // unknown kind.
    PanelSim sim;
    QString error;
    QVERIFY(!sim.start(_dir.filePath(QStringLiteral("bad.db")), true, error,
                       {QStringLiteral("--faults"), QStringLiteral("teapot=0.1")}));
    QVERIFY2(error.contains(QStringLiteral("teapot")), qPrintable(error));
}

QTEST_MAIN(TstPanelSimFaults)
#include "tst_panel_sim_faults.moc"
