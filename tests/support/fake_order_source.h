#pragma once

#include "context/order_watch_source.h"
#include "data/api/api_exception.h"
#include "data/models/json_value.h"

#include <QCoroSignal>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <optional>

namespace orvo::test {

// The orders a panel holds, answering the order watch's two questions from memory, newest first
// and 50 a page as the panel does. It records each question ("list:pending", "list:pending:2" for
// a later page, "read:7"), can fail the next ones with a status (none for a transport failure),
// refuse reading chosen orders with a status of their own, and hold its answers until release().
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
    // Reading these orders fails with their status (none for a transport failure, 200 for a reply
    // that cannot be read).
    QMap<qint64, std::optional<int>> refusals;
    static constexpr int kPageSize = 50;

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

    QCoro::Task<PaginatedResponse<OrderItem>> openOrders(QString status, int page) override {
        FakeOrderServer &server = _server;
        server.begin(QStringLiteral("list:") + status +
                     (page > 1 ? QStringLiteral(":%1").arg(page) : QString()));
        if (server.holding) co_await qCoro(&server, &FakeOrderServer::released);
        server.end();
        QList<OrderItem> matching;
        for (const OrderItem &order : server.orders)
            if (order.status == status) matching.prepend(order);
        PaginatedResponse<OrderItem> reply;
        reply.page = page;
        reply.per_page = FakeOrderServer::kPageSize;
        reply.total = matching.size();
        reply.total_pages = qMax<qint64>(1, (reply.total + reply.per_page - 1) / reply.per_page);
        reply.items =
            matching.mid((page - 1) * FakeOrderServer::kPageSize, FakeOrderServer::kPageSize);
        co_return reply;
    }

    QCoro::Task<OrderItem> order(qint64 id) override {
        FakeOrderServer &server = _server;
        server.begin(QStringLiteral("read:") + QString::number(id));
        if (server.holding) co_await qCoro(&server, &FakeOrderServer::released);
        server.end();
        if (server.refusals.contains(id)) {
            const std::optional<int> status = server.refusals.value(id);
            if (status == 200) throw MalformedReply("Missing member: status");
            throw ApiException(status, QStringLiteral("Refused"));
        }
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
