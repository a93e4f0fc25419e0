/*
 * Runs the panel simulator as a child process and talks HTTP to it. start() launches the program,
 * collects its standard output until the control endpoints are announced, and takes the base URL
 * and the recovery codes from that text. Each request goes through send(), which builds on that
 * URL, so start() has to succeed first. stop(), also called by the destructor, ends the process
 * and turns an unclean exit into a test failure.
 */
#include "panel_sim.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace orvo::test {

namespace {

const QByteArray kClientVersion = "4.0.2.8";

} // namespace

QJsonObject SimReply::json() const {
    // A body that is not a JSON object gives an empty object, so the lookups in signIn() and
    // currentTotp() then end in empty text.
    return QJsonDocument::fromJson(body).object();
}

PanelSim::~PanelSim() {
    stop();
}

bool PanelSim::start(const QString &dbPath, bool reset, QString &error,
                     const QStringList &extraArguments) {
    const QString program =
        qEnvironmentVariable("ORVO_BINARY_DIR") + QStringLiteral("/server/orvo-panel-sim");
    // Port 0 lets the system choose, so the real port is known only from the "listening on" line
    // read below.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                          dbPath, QStringLiteral("--control")};
    if (reset) arguments << QStringLiteral("--reset");
    arguments << extraArguments;
    // Keeps stderr out of the text that is parsed and available for the error and exit reports.
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    _process.start(program, arguments);
    QByteArray output;
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    // Output can arrive in pieces, so it is accumulated. The wait also ends when the process
    // exits, which is why the URL match is checked as well.
    const bool up = QTest::qWaitFor(
        [&] {
            output += _process.readAllStandardOutput();
            return output.contains("control endpoints enabled") ||
                   _process.state() == QProcess::NotRunning;
        },
        120000);
    const auto match = listening.match(QString::fromUtf8(output));
    if (!up || !match.hasMatch()) {
        error = QString::fromUtf8(output + _process.readAllStandardError());
        stop();
        return false;
    }
    _baseUrl = match.captured(1);
    // "recovery codes a1 b2" gives the list a1, b2; without such a line the list is empty.
    static const QRegularExpression codes(QStringLiteral("recovery codes ([^\\n]+)"));
    const auto codeMatch = codes.match(QString::fromUtf8(output));
    _recoveryCodes =
        codeMatch.hasMatch() ? codeMatch.captured(1).trimmed().split(u' ') : QStringList();
    return true;
}

void PanelSim::stop() {
    // Covers a second call and the destructor after an explicit stop().
    if (_process.state() == QProcess::NotRunning) return;
    // A process that has to be killed counts as a crash exit and is therefore reported below.
    _process.terminate();
    if (!_process.waitForFinished(30000)) {
        _process.kill();
        _process.waitForFinished(5000);
    }
    // The sim runs under the tests' sanitizer settings and leaves main() on SIGTERM, so a leak or
    // any other sanitizer finding in it ends the run with a failing exit and a report on stderr.
    if (_process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0) return;
    const QByteArray report = "orvo-panel-sim did not stop cleanly (exit code " +
                              QByteArray::number(_process.exitCode()) + "):\n" +
                              _process.readAllStandardError();
    // A failure can be recorded only against a running test function; outside one the process
    // aborts with the report.
    if (QTest::currentTestFunction() != nullptr)
        QTest::qFail(report.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", report.constData());
}

SimReply PanelSim::send(const QByteArray &method, const QString &path, const QByteArray &body,
                        const Headers &headers) {
    QNetworkRequest request(QUrl(_baseUrl + path));
    // Shorter than the 60 s wait below, so a stalled transfer normally finishes with an error
    // first. Either way the status stays 0 when no HTTP response came.
    request.setTransferTimeout(30000);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = _network.sendCustomRequest(request, method, body);
    SimReply result;
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 60000)) {
        reply->abort();
        reply->deleteLater();
        return result;
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return result;
}

SimReply PanelSim::api(const QByteArray &method, const QString &path, const QJsonObject &body,
                       const QString &token) {
    Headers headers{{"X-App-Version", kClientVersion}, {"Content-Type", "application/json"}};
    if (!token.isEmpty()) headers.append({"Authorization", "Bearer " + token.toUtf8()});
    // A GET drops `body`; other methods send "{}" even for an empty object.
    const QByteArray payload =
        method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    return send(method, path, payload, headers);
}

SimReply PanelSim::control(const QString &path, const QJsonObject &body) {
    // A path of "/reset" is posted to "/__sim/reset".
    return send("POST", QStringLiteral("/__sim") + path,
                QJsonDocument(body).toJson(QJsonDocument::Compact),
                {{"Content-Type", "application/json"}});
}

QString PanelSim::signIn(const QString &username, const QString &password) {
    return api("POST", QStringLiteral("/mobile/v1/auth/login"),
               {{"username", username}, {"password", password}})
        .json()
        .value("token")
        .toString();
}

QString PanelSim::currentTotp(const QString &username) {
    return send("GET", QStringLiteral("/__sim/totp/") + username).json().value("code").toString();
}

} // namespace orvo::test
