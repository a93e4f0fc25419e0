// The client's processor time while a deposit screen follows a payment: one minute of polling
// (a status request every 4 seconds) against an in-process server that always answers
// "pending". Reports the share of one core; it should stay well under 1 %.
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "data/api/api_client.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/deposit_screen.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/terminal/motion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

using namespace orvo;

namespace {

// Runs the event loop as the client does, asleep until something is due; QTest::qWait would
// wake every 10 ms and count its own polling against the screen.
void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    int seconds = 60;
    const QStringList arguments = app.arguments();
    const int at = arguments.indexOf(QStringLiteral("--seconds"));
    if (at >= 0 && at + 1 < arguments.size()) seconds = arguments.at(at + 1).toInt();

    test::prepareWidgetTests();
    // The client as users run it: the polling bar sweeps while the screen waits.
    Motion::setReduced(false);
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    test::ScriptedServer server;
    server.on("GET", QStringLiteral("/mobile/v1/wallet/gateways"),
              test::ScriptedReply::json(200, "[]"));
    server.on("GET", QStringLiteral("/mobile/v1/wallet/deposit/status/bench-1"),
              test::ScriptedReply::json(200, "{\"status\":\"pending\",\"is_terminal\":false}"));
    ApiClient::instance().setBaseUrl(server.baseUrl());
    ApiClient::instance().setToken(QStringLiteral("token"));
    SessionManager::instance().savePendingDeposit(
        QStringLiteral("bench-1"),
        json::parse("{\"provider_metadata\":{\"method\":\"nowpayments\",\"address\":\"TQ1\","
                    "\"amount\":25,\"network\":\"TRON\"}}")
            .toMap());

    OrvoAppState state;
    state.initialize(registerRoutes);
    auto screen = std::make_unique<DepositScreen>(QStringLiteral("bench-1"));
    screen->resize(1280, 800);
    screen->show();
    runEventLoop(2000); // let the first layout and loads settle

    const double startCpu = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(seconds * 1000);
    const double usedCpu = cpuSeconds() - startCpu;
    const double elapsed = double(wall.elapsed()) / 1000;
    // The screen may have a poll in flight: closing it aborts that request, and the network
    // thread needs a turn of the loop to finish the abort before the server and the
    // application go away under it.
    screen.reset();
    runEventLoop(200);
    int polls = 0;
    for (const auto &request : server.requests())
        polls += request.path.contains(QLatin1String("/status/"));
    std::printf(
        "poll_cpu: %.3f s of processor time in %.1f s of polling (%d polls): %.3f %% of one "
        "core\n",
        usedCpu, elapsed, polls, 100.0 * usedCpu / elapsed);
    std::printf("poll_cpu_pct: %.2f\n", 100.0 * usedCpu / elapsed);
    return 0;
}
