// The server load of the order watch: requests per simulated hour at the default interval, with
// no open order, one, twenty and fifty that stay open (the headline figures), two hundred open
// after a bulk run (a page of fifty each list request), and orders ending one after another
// during the hour, which adds one read per ended order. The clock is the
// watch's timer, ticked by hand, so an hour takes a moment. Prints "name: value" lines.
#include "context/order_watch.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "fake_order_source.h"
#include "manual_timer.h"
#include "recording_notifier.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace orvo;
using namespace std::chrono_literals;

namespace {

// Runs an hour with `open` orders known open, split over two statuses; every `endEvery`-th tick
// one of them ends (none when zero). Answers the number of requests the watch made.
int requestsPerHour(int open, int endEvery) {
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    test::ManualTimers timers;
    test::FakeOrderServer server;
    QList<OrderItem> known;
    for (int id = 1; id <= open; ++id) {
        known.append(test::watchedOrder(id, id % 2 ? "pending" : "processing"));
        server.put(known.constLast());
    }
    OrderWatch watch([&server] { return std::make_unique<test::FakeOrderSource>(server); },
                     [](const QString &, const QString &fallback) { return fallback; });
    watch.setAccount(QStringLiteral("bench"));
    watch.learn(known);

    std::chrono::milliseconds elapsed{0};
    int tick = 0;
    qint64 nextToEnd = 1;
    while (test::ManualTimer *timer = timers.last()) {
        if (!timer->isActive()) break;
        elapsed += timer->lastInterval;
        if (elapsed > 1h) break;
        ++tick;
        if (endEvery > 0 && tick % endEvery == 0 && nextToEnd <= open)
            server.put(test::watchedOrder(nextToEnd++, "completed", "CODE"));
        timer->fire();
        QCoreApplication::processEvents();
    }
    return int(server.asked.size());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    DesktopNotifier::install(std::make_unique<test::RecordingNotifier>());

    const int idle = requestsPerHour(0, 0);
    const int one = requestsPerHour(1, 0);
    const int oneEnding = requestsPerHour(1, 30);
    const int twenty = requestsPerHour(20, 0);
    const int twentyEnding = requestsPerHour(20, 3);
    const int fifty = requestsPerHour(50, 0);
    const int twoHundred = requestsPerHour(200, 0);
    const int twoHundredEnding = requestsPerHour(200, 1);
    std::printf("watch_requests_per_hour_idle: %d\n", idle);
    std::printf("watch_requests_per_hour_open_1: %d\n", one);
    std::printf("watch_requests_per_hour_open_1_ending: %d\n", oneEnding);
    std::printf("watch_requests_per_hour_open_20: %d\n", twenty);
    std::printf("watch_requests_per_hour_open_20_ending: %d\n", twentyEnding);
    std::printf("watch_requests_per_hour_open_50: %d\n", fifty);
    std::printf("watch_requests_per_hour_open_200: %d\n", twoHundred);
    std::printf("watch_requests_per_hour_open_200_ending: %d\n", twoHundredEnding);
    std::printf("watch_requests_per_hour_open: %d\n", std::max({one, twenty, fifty}));
    return 0;
}
