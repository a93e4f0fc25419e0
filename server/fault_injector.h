#pragma once

#include "fault_plan.h"
#include "http_types.h"

#include <QJsonObject>

#include <array>
#include <optional>
#include <random>

namespace orvo::sim {

// Decides, request by request, which replies misbehave and how. The decisions come from one
// seeded generator and nothing else, so the same seed and the same sequence of requests give the
// same faults. Control calls are never passed through it.
class FaultInjector {
public:
    // A 401 or 426 keeps coming for this many requests in a row, as when a session really ends or
    // a server is really upgraded.
    static constexpr int kBurstLength = 3;

    explicit FaultInjector(QList<FaultRate> rates = {}, quint64 seed = 0);

    // The fault for the next request, or nothing.
    std::optional<FaultKind> next();

    // Refusals stand in for the route, which then never runs; the other faults change or delay
    // the route's own reply.
    static bool isRefusal(FaultKind kind);
    static HttpReply refusal(FaultKind kind, const QString &minVersion);
    HttpReply distort(FaultKind kind, HttpReply reply);

    // {"requests": n, "injected": {"500": n, ...}, "total": n} for the control endpoint.
    QJsonObject stats() const;

private:
    double _draw();

    QList<FaultRate> _rates;
    std::mt19937_64 _random;
    std::optional<FaultKind> _burst;
    int _burstLeft = 0;
    qint64 _requests = 0;
    std::array<qint64, kFaultKindCount> _counts{};
};

// The reply as bytes on the wire, for the faults that write to the socket themselves.
QByteArray rawHttpReply(const HttpReply &reply, qsizetype announcedLength = -1);

} // namespace orvo::sim
