// How long /home takes from the window's start to its content when every round trip to the
// server costs 150 ms more: the real window in-process against the stand-in panel, reached
// through a loopback proxy written here that holds every chunk half the added time in each
// direction. The proxy runs on a thread of its own, as a network does: chunks are passed on when
// they are due, whatever the client's thread is doing. Measured without saved views (every
// first-screen request must come back) and with the views an earlier session saved (the content is
// in the first frame), each next to the first frame of the same start, the floor. Prints medians:
//
//   home_content_ms_rtt150: X          no saved views
//   home_content_ms_rtt150_saved: X    saved views present
//   home_first_frame_ms_rtt150: X      the floor
//   home_rtt150_round_trips: N ...     requests chained one after another before the content
//
//   bench_home_rtt [--runs 7] [--rtt 150]      (needs ORVO_BINARY_DIR for the sim)
#include "e2e_app.h"

#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/saved_views.h"
#include "data/repositories/session_manager.h"
#include "widgets/skeleton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvo;

namespace {

// Forwards every connection to the sim, each chunk held `delayMs` before it goes on, so a
// request and its reply take 2 × delayMs longer than on the loopback alone.
class DelayProxy : public QTcpServer {
public:
    DelayProxy(QString host, quint16 port, int delayMs)
        : _host(std::move(host))
        , _port(port)
        , _delayMs(delayMs) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = nextPendingConnection())
                _join(client);
        });
    }

    // The sockets go with the proxy; nothing they signal on the way may reach it.
    ~DelayProxy() override {
        for (QTcpSocket *socket : findChildren<QTcpSocket *>())
            socket->disconnect();
    }

    int requests() const { return _requests; }
    double now() const { return double(_clock.nsecsElapsed()) / 1e6; }

    // The longest chain of exchanges, each sent after the one before it had come back, among
    // the exchanges sent from `from` on and back by `until` (both on now()'s clock): the round
    // trips on the critical path to that moment.
    int chainedRoundTrips(double from, double until) const {
        std::vector<std::pair<const Exchange *, int>> depths;
        int longest = 0;
        for (const Exchange &exchange : _exchanges) {
            if (exchange.sent < from || exchange.back < 0 || exchange.back > until) continue;
            int depth = 1;
            for (const auto &[before, beforeDepth] : depths)
                if (before->back <= exchange.sent) depth = std::max(depth, beforeDepth + 1);
            depths.push_back({&exchange, depth});
            longest = std::max(longest, depth);
        }
        return longest;
    }

private:
    struct Exchange {
        QTcpSocket *client;
        double sent;
        double back = -1; // when the reply's first bytes reached the client
    };

    void _join(QTcpSocket *client) {
        auto *upstream = new QTcpSocket(client);
        upstream->connectToHost(_host, _port);
        _pipe(client, upstream, true);
        _pipe(upstream, client, false);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }

    void _pipe(QTcpSocket *from, QTcpSocket *to, bool request) {
        connect(from, &QTcpSocket::readyRead, to, [this, from, to, request] {
            const QByteArray chunk = from->readAll();
            if (request) {
                ++_requests;
                _exchanges.push_back({from, now()});
            } else {
                _replied(to);
            }
            QTimer::singleShot(_delayMs, to, [to, chunk] { to->write(chunk); });
        });
        connect(from, &QTcpSocket::disconnected, to, [this, to] {
            QTimer::singleShot(_delayMs, to, [to] { to->disconnectFromHost(); });
        });
    }

    // The first reply bytes after a request answer the oldest request still open on that
    // connection; the client sees them once they have been held.
    void _replied(QTcpSocket *client) {
        for (Exchange &exchange : _exchanges) {
            if (exchange.client == client && exchange.back < 0) {
                exchange.back = now() + _delayMs;
                return;
            }
        }
    }

    QString _host;
    quint16 _port;
    int _delayMs;
    int _requests = 0;
    QElapsedTimer _clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    std::vector<Exchange> _exchanges;
};

bool showsContent(const QWidget *page) {
    if (!page || !page->isVisible()) return false;
    const auto placeholders = page->findChildren<Skeleton *>();
    return std::none_of(placeholders.begin(), placeholders.end(),
                        [](const Skeleton *skeleton) { return skeleton->isVisible(); });
}

// The times of the first frame and of the first frame with content, from the start of the
// launch; a frame counts once its paint pass is over.
class FrameWatch : public QObject {
public:
    FrameWatch(test::E2eApp &app, const QElapsedTimer &clock)
        : _app(app)
        , _clock(clock) {
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }

    double firstFrame = -1;
    double content = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || _queued || content >= 0 || !_app.app()) return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != _app.app()) return false;
        _queued = true;
        QTimer::singleShot(0, this, [this] {
            _queued = false;
            const double ms = double(_clock.nsecsElapsed()) / 1e6;
            if (firstFrame < 0) firstFrame = ms;
            if (content < 0 && showsContent(_app.app()->currentPage())) content = ms;
        });
        return false;
    }

private:
    test::E2eApp &_app;
    const QElapsedTimer &_clock;
    bool _queued = false;
};

struct Run {
    double firstFrame;
    double content;
    int requests;
    int roundTrips;
};

// The proxy on its own thread; its figures are read there.
class ProxyThread {
public:
    ProxyThread(const QString &host, quint16 port, int delayMs)
        : _proxy(new DelayProxy(host, port, delayMs)) {
        _thread.start();
        _proxy->moveToThread(&_thread);
    }
    // Deleted where it lives, as the thread finishes.
    ~ProxyThread() {
        _proxy->deleteLater();
        _thread.quit();
        _thread.wait();
    }

    bool listen() {
        return there([this] { return _proxy->listen(QHostAddress::LocalHost); });
    }
    quint16 port() {
        return there([this] { return _proxy->serverPort(); });
    }
    int requests() {
        return there([this] { return _proxy->requests(); });
    }
    double now() {
        return there([this] { return _proxy->now(); });
    }
    int chainedRoundTrips(double from, double until) {
        return there([this, from, until] { return _proxy->chainedRoundTrips(from, until); });
    }

private:
    template <typename Work> auto there(Work work) -> decltype(work()) {
        decltype(work()) result{};
        QMetaObject::invokeMethod(
            _proxy, [&result, &work] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }

    QThread _thread;
    DelayProxy *_proxy;
};

Run launchOnce(test::E2eApp &app, ProxyThread &proxy) {
    app.close();
    ApiClient::instance().clearBaseUrl();
    ApiClient::instance().clearToken();
    const int before = proxy.requests();
    const double start = proxy.now();
    QElapsedTimer clock;
    clock.start();
    FrameWatch watch(app, clock);
    app.launch(QSize(1280, 800));
    if (!QTest::qWaitFor([&watch] { return watch.content >= 0; }, 15000))
        std::fprintf(stderr, "bench_home_rtt: /home showed no content\n");
    return {watch.firstFrame, watch.content, proxy.requests() - before,
            proxy.chainedRoundTrips(start, start + watch.content)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int option(const QStringList &arguments, const QString &name, int fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

struct Series {
    std::vector<double> firstFrames;
    std::vector<double> contents;
    int requests = 0;
    int roundTrips = 0;
};

Series measure(test::E2eApp &app, ProxyThread &proxy, int runs) {
    Series series;
    launchOnce(app, proxy); // warm-up: fonts, styles and connections to the proxy
    for (int i = 0; i < runs; ++i) {
        const Run run = launchOnce(app, proxy);
        series.firstFrames.push_back(run.firstFrame);
        series.contents.push_back(run.content);
        series.requests = run.requests;
        series.roundTrips = std::max(series.roundTrips, run.roundTrips);
    }
    return series;
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int runs = option(arguments, QStringLiteral("--runs"), 7);
    const int rtt = option(arguments, QStringLiteral("--rtt"), 150);

    test::E2eApp app;
    QString error;
    if (!app.start(error)) {
        std::fprintf(stderr, "bench_home_rtt: the sim did not start: %s\n", qPrintable(error));
        return 1;
    }
    const QUrl sim(app.sim().baseUrl());
    ProxyThread proxy(sim.host(), quint16(sim.port()), rtt / 2);
    if (!proxy.listen()) {
        std::fprintf(stderr, "bench_home_rtt: the proxy cannot listen\n");
        return 1;
    }
    app.installStores();
    const QString token = app.sim().signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
    if (token.isEmpty()) {
        std::fprintf(stderr, "bench_home_rtt: sign-in refused\n");
        return 1;
    }
    // The client knows the server only by the proxy's address.
    app.storeSession(token, QStringLiteral("demo"));
    SessionManager::instance().saveServerUrl(QStringLiteral("http://127.0.0.1:") +
                                             QString::number(proxy.port()));

    const Series live = measure(app, proxy, runs);

    QTemporaryDir saved;
    installSnapshotStore(std::make_unique<SnapshotStore>(saved.path()));
    launchOnce(app, proxy); // a session with the server saves the views
    QTest::qWait(2 * rtt + 100);
    const Series withSaved = measure(app, proxy, runs);
    app.close();
    installSnapshotStore(nullptr);

    const double floor = median(live.firstFrames);
    const double content = median(live.contents);
    const double savedFloor = median(withSaved.firstFrames);
    const double savedContent = median(withSaved.contents);
    std::printf("home_content_ms_rtt150: %.1f\n", content);
    std::printf("home_content_ms_rtt150_saved: %.1f\n", savedContent);
    std::printf("home_first_frame_ms_rtt150: %.1f\n", floor);
    std::printf("home_first_frame_ms_rtt150_saved: %.1f\n", savedFloor);
    std::printf("home_rtt150_round_trips: %d (the longest chain of requests each sent after "
                "the one before came back, among those back before the content frame; %d "
                "requests in all)\n",
                live.roundTrips, live.requests);
    std::printf("home_rtt150_round_trips_saved: %d\n", withSaved.roundTrips);
    return 0;
}
