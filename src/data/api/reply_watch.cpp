#include "data/api/reply_watch.h"

#include <QNetworkReply>
#include <QSslError>
#include <QStringList>

namespace orvo {

ReplyWatch::ReplyWatch(QNetworkReply *reply, const ApiTimeouts &timeouts, QPointer<QObject> scope)
    : _reply(reply)
    , _timeouts(timeouts) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _timedOut = true;
        if (_reply) _reply->abort();
    });
    connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { _enterPhase(_timeouts.connect); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0) _enterPhase(_timeouts.send);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { _enterPhase(_timeouts.receive); });
    connect(reply, &QNetworkReply::metaDataChanged, this,
            [this] { _enterPhase(_timeouts.receive); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this] { _enterPhase(_timeouts.receive); });
    connect(reply, &QNetworkReply::finished, &_timer, &QTimer::stop);
    // Certificate errors are recorded and never ignored: Qt then fails the handshake.
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts << error.errorString();
        _tlsErrors = texts.join(QStringLiteral("; "));
    });
    if (scope) {
        connect(scope, &QObject::destroyed, reply, [reply] {
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    }
    // Until a connection is being made the request may be queued behind others to the same
    // server; that wait is bounded like any other wait for the server.
    _enterPhase(_timeouts.receive);
}

void ReplyWatch::_enterPhase(std::chrono::milliseconds limit) {
    if (_reply && !_reply->isFinished()) _timer.start(limit);
}

} // namespace orvo
