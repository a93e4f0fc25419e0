// How long a bulk run of 200 orders takes against the stand-in panel, next to the panel's own
// time for the same 200 orders sent one after another by a bare HTTP loop, both measured in this
// run against one sim. The run goes through the client's own path (the bulk flow, the API
// service and client); the bare loop waits for each reply before sending the next. Prints
// "bulk_200_orders_s", "sim_200_sequential_s" and "bulk_vs_sim_ratio" (medians of the rounds).
//
//   bench_bulk_orders [--orders 200] [--rounds 3]      (needs ORVO_BINARY_DIR for the sim)
#include "panel_sim.h"

#include "data/api/api_client.h"
#include "data/models/json_value.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/bulk_order_flow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace orvo;

namespace {

// The first seeded service: 15 digits and a required "model".
constexpr qint64 kService = 1;

int option(const QStringList &arguments, const QString &name, int fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// A fresh 15-digit entry per order, so no order is reported as a duplicate of another.
QString entry(int serial) {
    return QStringLiteral("35%1").arg(serial, 13, 10, QLatin1Char('0'));
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The panel alone: each order posted the moment the previous reply is in.
double sequentialSeconds(const QString &baseUrl, const QString &token, int first, int count) {
    QNetworkAccessManager network;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/mobile/v1/orders")));
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("X-App-Version", ORVO_APP_VERSION);
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        const QJsonObject body{{"service_id", kService},
                               {"imei", entry(first + i)},
                               {"quantity", 1},
                               {"custom_data", QJsonObject{{"model", "A2643"}}}};
        QNetworkReply *reply =
            network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 201)
            std::fprintf(stderr, "bench_bulk_orders: the sim refused an order: %s\n",
                         reply->readAll().constData());
        reply->deleteLater();
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The client's run of the same number of lines, from start to its last answer.
double bulkSeconds(const ServiceItem &service, int first, int count) {
    QList<BulkLine> lines;
    for (int i = 0; i < count; ++i)
        lines.append(BulkLine{i + 1, entry(first + i), QString()});
    BulkOrderFlow flow(service, lines, 1, {{QStringLiteral("model"), QStringLiteral("A2643")}},
                       [](const QString &, const QString &fallback) { return fallback; });
    QEventLoop wait;
    QObject::connect(&flow, &BulkOrderFlow::finished, &wait, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    flow.start();
    if (!flow.isFinished()) wait.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const auto placed =
        std::count_if(flow.results().cbegin(), flow.results().cend(), [](const BulkResult &result) {
            return result.state == BulkLineState::Placed;
        });
    if (placed != count)
        std::fprintf(stderr, "bench_bulk_orders: %d of %d orders placed\n", int(placed), count);
    return seconds;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int orders = option(arguments, QStringLiteral("--orders"), 200);
    const int rounds = std::max(1, option(arguments, QStringLiteral("--rounds"), 3));

    QTemporaryDir dir;
    test::PanelSim sim;
    QString error;
    if (!sim.start(dir.filePath(QStringLiteral("sim.db")), true, error,
                   {QStringLiteral("--order-speed"), QStringLiteral("0")})) {
        std::fprintf(stderr, "bench_bulk_orders: the sim did not start: %s\n", qPrintable(error));
        return 1;
    }
    const QString token = sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
    sim.control(QStringLiteral("/users/demo/balance"), {{"balance", 1e9}});
    const auto service = sim.api("GET", QStringLiteral("/mobile/v1/services/1"), {}, token);
    if (token.isEmpty() || service.status != 200) {
        std::fprintf(stderr, "bench_bulk_orders: sign-in or service load refused\n");
        return 1;
    }
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    ApiClient::instance().setBaseUrl(sim.baseUrl());
    ApiClient::instance().setToken(token);
    const ServiceItem item = ServiceItem::fromJson(json::parse(service.body).toMap());

    // Alternating rounds, so a change of the machine's load touches both figures alike.
    QList<double> bulk;
    QList<double> sequential;
    int serial = 0;
    for (int round = 0; round < rounds; ++round) {
        sequential << sequentialSeconds(sim.baseUrl(), token, serial, orders);
        serial += orders;
        bulk << bulkSeconds(item, serial, orders);
        serial += orders;
    }
    const double bulkFigure = median(bulk);
    const double simFigure = median(sequential);
    std::printf("bulk_%d_orders_s: %.3f\n", orders, bulkFigure);
    std::printf("sim_%d_sequential_s: %.3f\n", orders, simFigure);
    std::printf("bulk_vs_sim_ratio: %.2f\n", bulkFigure / simFigure);
    sim.stop();
    return 0;
}
