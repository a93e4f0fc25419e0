#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvo::test {

// One raw exchange with the stand-in panel.
struct SimReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QJsonObject json() const;
};

// Runs the built orvo-panel-sim on a free loopback port with the control endpoints on, and talks
// raw HTTP to it. Tests only: requests wait in a nested loop.
class PanelSim {
public:
    ~PanelSim();

    // Starts the sim on `dbPath`; `reset` seeds a fresh database. Returns false with the
    // process output in `error` when it does not come up.
    bool start(const QString &dbPath, bool reset, QString &error,
               const QStringList &extraArguments = {});
    void stop();

    QString baseUrl() const { return _baseUrl; }
    QStringList recoveryCodes() const { return _recoveryCodes; }

    using Headers = QList<QPair<QByteArray, QByteArray>>;
    SimReply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                  const Headers &headers = {});
    // An API call as the client makes it: version header, JSON body, bearer token when given.
    SimReply api(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                 const QString &token = {});
    SimReply control(const QString &path, const QJsonObject &body = {});

    // Signs in and returns the bearer token, or an empty text.
    QString signIn(const QString &username, const QString &password);
    QString currentTotp(const QString &username);

private:
    QProcess _process;
    QNetworkAccessManager _network;
    QString _baseUrl;
    QStringList _recoveryCodes;
};

} // namespace orvo::test
