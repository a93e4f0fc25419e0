#pragma once

#include "context/order_watch_source.h"
#include "data/api/api_exception.h"

#include <QCoroSignal>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <optional>

namespace orvo::test {

// The orders a panel holds, answering the order watch's two questions from memory. It records
// each question ("list:pending", "read:7"), can fail the next ones with a status (none for a
// transport failure) and can hold its answers until release().
class FakeOrderServer : public QObject {
    Q_OBJECT

public:
    void put(const OrderItem &order) { orders.insert(order.id, order); }
    void release() {
        holding = false;
        Q_EMIT released();
    }

    QMap<qint64, OrderItem> orders;
    QStringList asked;
    int inFlight = 0;
    int mostInFlight = 0;
    bool holding = false;
    int failures = 0;
    std::optional<int> failureStatus;

    void begin(const QString &question) {
        asked.append(question);
        mostInFlight = qMax(mostInFlight, ++inFlight);
    }
    void end() {
        --inFlight;
        if (failures <= 0) return;
        --failures;
        throw ApiException(failureStatus, QStringLiteral("Scripted failure"));
    }

Q_SIGNALS:
    void released();
};

class FakeOrderSource : public OrderWatchSource {
public:
    explicit FakeOrderSource(FakeOrderServer &server)
        : _server(server) {}

    QCoro::Task<PaginatedResponse<OrderItem>> openOrders(QString status) override {
        FakeOrderServer &server = _server;
        server.begin(QStringLiteral("list:") + status);
        if (server.holding) co_await qCoro(&server, &FakeOrderServer::released);
        server.end();
        PaginatedResponse<OrderItem> page;
        for (const OrderItem &order : server.orders)
            if (order.status == status && page.items.size() < 50) page.items.append(order);
        co_return page;
    }

    QCoro::Task<OrderItem> order(qint64 id) override {
        FakeOrderServer &server = _server;
        server.begin(QStringLiteral("read:") + QString::number(id));
        if (server.holding) co_await qCoro(&server, &FakeOrderServer::released);
        server.end();
        if (!server.orders.contains(id)) throw ApiException(404, QStringLiteral("Order not found"));
        co_return server.orders.value(id);
    }

private:
    FakeOrderServer &_server;
};

inline OrderItem watchedOrder(qint64 id, const QString &status, const QString &code = {}) {
    OrderItem order;
    order.id = id;
    order.reference_id = QStringLiteral("ORD-%1").arg(id);
    order.service_name = QStringLiteral("Service %1").arg(id);
    order.status = status;
    if (!code.isEmpty()) order.code = code;
    return order;
}

} // namespace orvo::test
