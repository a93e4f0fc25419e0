#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class QNetworkReply;

namespace orvo {

struct ApiTimeouts {
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds send{30'000};
    std::chrono::milliseconds receive{30'000};
};

// Watches one reply while it is in flight. Qt has a transfer time-out but no connect time-out and
// reports its own time-out as a cancellation, so every phase is timed here: connecting from the
// moment a connection is started until the first byte goes out, sending while the body uploads,
// receiving once the request is sent. A stalled phase aborts the reply. The reply is also aborted
// once the scope that asked for it is destroyed; the abort is queued so the waiting coroutine never
// resumes inside that destructor.
class ReplyWatch : public QObject {
    Q_OBJECT

public:
    ReplyWatch(QNetworkReply *reply, const ApiTimeouts &timeouts, QPointer<QObject> scope);

    bool timedOut() const { return _timedOut; }
    // The certificate problems that made the secure connection fail, for the failure's message.
    const QString &tlsErrors() const { return _tlsErrors; }

private:
    void _enterPhase(std::chrono::milliseconds limit);

    QPointer<QNetworkReply> _reply;
    ApiTimeouts _timeouts;
    QTimer _timer;
    bool _timedOut = false;
    QString _tlsErrors;
};

} // namespace orvo
