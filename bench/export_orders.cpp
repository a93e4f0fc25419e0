// The orders export end to end: 5000 orders seeded in the stand-in panel, every page fetched,
// each order turned into a row and the file written, as the orders screen's "Export CSV" does.
// Also times the same page requests sent raw, so the client's own share shows.
#include "coro_wait.h"
#include "panel_sim.h"

#include "data/api/api_client.h"
#include "data/repositories/session_manager.h"
#include "screens/orders/orders_export.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace orvo;

// Runs one pass in a fixed order: start and seed the sim, point the client at it, time the raw
// page requests, then time the export and check its row count. Both timings use the same sim and
// the same session token, so they can be set side by side. A failed start, seeding, sign-in or
// export returns 1 before any figure is printed.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int orders = 5000;
    const QStringList arguments = app.arguments();
    const int at = arguments.indexOf(QStringLiteral("--orders"));
    // A trailing "--orders" with no value after it keeps the default of 5000.
    if (at >= 0 && at + 1 < arguments.size()) orders = arguments.at(at + 1).toInt();

    // Declared before the sim, so it is destroyed after it: the directory holds the sim's database
    // and later the CSV.
    QTemporaryDir dir;
    test::PanelSim sim;
    QString error;
    if (!sim.start(dir.filePath(QStringLiteral("sim.db")), true, error)) {
        std::fprintf(stderr, "the sim did not start: %s\n", qPrintable(error));
        return 1;
    }
    // The demo account holds two orders already.
    const test::SimReply seeded =
        sim.control(QStringLiteral("/users/demo/history"), QJsonObject{{"orders", orders - 2}});
    const QString token = sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
    if (seeded.status != 200 || token.isEmpty()) {
        std::fprintf(stderr, "seeding failed: %s\n", seeded.body.constData());
        return 1;
    }
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    ApiClient::instance().setBaseUrl(sim.baseUrl());
    ApiClient::instance().setToken(token);

    // Rounds up so a partly filled last page is still requested: at 100 rows a page, 5000 orders
    // give 50 pages and 5001 give 51.
    const int pages = (orders + OrdersExport::kPageSize - 1) / OrdersExport::kPageSize;
    QElapsedTimer raw;
    raw.start();
    for (int page = 1; page <= pages; ++page)
        sim.api("GET",
                QStringLiteral("/mobile/v1/orders?page=%1&per_page=%2")
                    .arg(page)
                    .arg(OrdersExport::kPageSize),
                {}, token);
    const double rawSeconds = double(raw.nsecsElapsed()) / 1e9;

    const CsvExportJob job = OrdersExport::job(
        std::nullopt, QString(), [](const QString &, const QString &fallback) { return fallback; });
    PagedExport run(job.columns, job.header, job.fetch);
    const QString path = dir.filePath(QStringLiteral("orders.csv"));
    QElapsedTimer timer;
    // Started after the job is built, so the figure covers only the run.
    timer.start();
    const PagedExport::Result result = test::await(run.run(path), 600000);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // A short export would look fast, so a saved file counts only when it holds every order: 4998
    // seeded plus the 2 already there make 5000.
    if (result.outcome != PagedExport::Outcome::Saved || result.rows != orders) {
        std::fprintf(stderr, "the export ended with %d of %d rows\n", result.rows, orders);
        return 1;
    }
    std::printf("export_orders: %d rows, %d pages, %lld bytes in %.3f s; the same pages fetched "
                "raw in %.3f s\n",
                result.rows, pages, QFileInfo(path).size(), seconds, rawSeconds);
    std::printf("export_%d_orders_s: %.3f\n", orders, seconds);
    return 0;
}
