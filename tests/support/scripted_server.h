#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QHttpServerResponder;

namespace orvo::test {

// What the server answers to one request.
struct ScriptedReply {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool silent = false;
    // Only the first half of the body is sent, then the connection closes after closeAfterMs.
    bool cut = false;
    int closeAfterMs = 0;

    static ScriptedReply json(int status, const QByteArray &body);
    static ScriptedReply text(int status, const QByteArray &body,
                              const QByteArray &contentType = "text/plain");
    static ScriptedReply redirect(int status, const QString &location);
    // Takes the request and never answers it.
    static ScriptedReply never();
    // Announces the whole body's length, sends half of it and closes the connection.
    static ScriptedReply cutShort(int status, const QByteArray &body, int closeAfterMs = 0);
};

struct RecordedRequest {
    QByteArray method;
    // As it went over the wire, percent-encoding kept: "/a%2Fb" is one segment, "/a/b" two.
    QString path;
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The header's value, or a null QByteArray when it was not sent. Names match in any case.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const { return !header(name).isNull(); }
};

// An HTTP server on 127.0.0.1 and a free port that answers what the test scripted for each method
// and path, records every request it receives, and answers 404 to anything else.
class ScriptedServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    // With a TLS configuration it speaks HTTPS only.
    explicit ScriptedServer(const std::optional<QSslConfiguration> &tls = std::nullopt);
    ~ScriptedServer() override;

    // "http://127.0.0.1:<port>" (or https), without a trailing slash.
    QString baseUrl() const;

    // The same reply every time, until replaced.
    void on(const QByteArray &method, const QString &path, ScriptedReply reply);

    const QList<RecordedRequest> &requests() const { return _requests; }
    // The requests received for one path, in order, and how many there were.
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int requestCount(const QString &path) const;
    const RecordedRequest &last() const { return _requests.constLast(); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    quint16 _port = 0;
    bool _tls = false;
    QHash<QString, ScriptedReply> _script;
    QList<RecordedRequest> _requests;
    // Requests held without an answer, released with the server.
    std::vector<std::shared_ptr<QHttpServerResponder>> _held;
};

} // namespace orvo::test
