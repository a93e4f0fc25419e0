/*
 * Decides for each request whether it goes wrong, and builds the faulty answer. next() picks a
 * fault by the configured rates and counts it; isRefusal() then tells whether refusal() replaces
 * the real answer or distort() damages one already made. rawHttpReply() writes a reply out as
 * bytes, with a length the caller may misstate. The draws in next() and the choice in distort()
 * share one seeded generator, so faults repeat just when the same calls come in the same order.
 */
#include "fault_injector.h"

#include "json_reply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvo::sim {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 426:
        return "Upgrade Required";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// What a proxy in front of a panel answers when the panel behind it is down.
HttpReply htmlErrorPage(int status) {
    const QByteArray title = QByteArray::number(status) + ' ' + reasonPhrase(status);
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html>\n<html><head><title>" + title + "</title></head>\n<body><h1>" +
                 title + "</h1><hr><p>proxy</p></body></html>\n";
    return reply;
}

// Walks arrays and objects recursively and turns each number into a string, leaving keys, texts,
// booleans and nulls alone. Fifteen significant digits hide binary rounding: 0.1 becomes "0.1" and
// 0.1 + 0.2 becomes "0.3".
QJsonValue numbersAsText(const QJsonValue &value) {
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(numbersAsText(item));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), numbersAsText(it.value()));
        return out;
    }
    return value;
}

} // namespace

FaultInjector::FaultInjector(QList<FaultRate> rates, quint64 seed)
    : _rates(std::move(rates))
    , _random(seed) {}

double FaultInjector::_draw() {
    // 53 random bits as a double in [0, 1), the same on every platform for a given seed.
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

std::optional<FaultKind> FaultInjector::next() {
    ++_requests;
    std::optional<FaultKind> fault;
    // A running burst repeats its fault without drawing a number, and each repeat is counted like
    // a drawn one.
    if (_burstLeft > 0) {
        --_burstLeft;
        fault = _burst;
    } else if (!_rates.isEmpty()) {
        const double draw = _draw();
        // The rates are laid end to end on [0, 1). With 0.1 and 0.2, a draw of 0.05 picks the
        // first, 0.25 the second and 0.7 none. Once the sum reaches 1, every draw gives a fault
        // and rates beyond that point are never reached.
        double edge = 0;
        for (const FaultRate &rate : _rates) {
            edge += rate.probability;
            if (draw < edge) {
                fault = rate.kind;
                break;
            }
        }
        // These two last for several requests, so an immediate retry meets the same refusal. The
        // current request is the first of the burst, hence the minus one.
        if (fault == FaultKind::Unauthorized || fault == FaultKind::UpdateRequired) {
            _burst = fault;
            _burstLeft = kBurstLength - 1;
        }
    }
    if (fault) ++_counts.at(static_cast<std::size_t>(*fault));
    return fault;
}

// Kinds that return false need a finished reply to work on and belong to distort().
bool FaultInjector::isRefusal(FaultKind kind) {
    switch (kind) {
    case FaultKind::Status500:
    case FaultKind::Status502:
    case FaultKind::Status503:
    case FaultKind::Unauthorized:
    case FaultKind::UpdateRequired:
    case FaultKind::TooManyRequests:
        return true;
    default:
        return false;
    }
}

HttpReply FaultInjector::refusal(FaultKind kind, const QString &minVersion) {
    switch (kind) {
    case FaultKind::Status500:
        return htmlErrorPage(500);
    case FaultKind::Status502:
        return htmlErrorPage(502);
    case FaultKind::Status503:
        return htmlErrorPage(503);
    case FaultKind::Unauthorized:
        return errorReply(401, QStringLiteral("Authentication credentials were not valid"));
    case FaultKind::UpdateRequired:
        return jsonReply(
            QJsonObject{{"detail", QStringLiteral("Update required")}, {"min_version", minVersion}},
            426);
    // TooManyRequests lands here, and so would any kind that is no refusal; check isRefusal()
    // before calling. Retry-After is in seconds.
    default: {
        HttpReply reply = errorReply(429, QStringLiteral("Too many requests"));
        reply.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
        return reply;
    }
    }
}

// Works on its own copy of the reply. A kind without a case here returns it unchanged.
HttpReply FaultInjector::distort(FaultKind kind, HttpReply reply) {
    switch (kind) {
    case FaultKind::Truncate:
        // Half is rounded down: the 7 bytes of {"a":1} are cut to the 3 bytes {"a, which no longer
        // parse. An empty body stays empty.
        reply.body.truncate(reply.body.size() / 2);
        break;
    case FaultKind::ContentType:
        reply.contentType = "text/html; charset=utf-8";
        break;
    case FaultKind::Shape: {
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        // Drawn before the body is looked at, so the generator advances equally for any body.
        // Depending on the bit, {"id":7} becomes [{"id":7}] or {"id":"7"}. An array is never
        // wrapped and gets its numbers as text either way; a body that is not JSON stays as it is.
        const bool wrap = (_random() & 1U) == 0;
        if (document.isObject() && wrap)
            reply.body =
                QJsonDocument(QJsonArray{document.object()}).toJson(QJsonDocument::Compact);
        else if (!document.isNull()) {
            const QJsonValue changed = numbersAsText(
                document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
            reply.body = (changed.isObject() ? QJsonDocument(changed.toObject())
                                             : QJsonDocument(changed.toArray()))
                             .toJson(QJsonDocument::Compact);
        }
        break;
    }
    default:
        break;
    }
    return reply;
}

// The enum values serve as indexes into the counts, so they must run from 0 without gaps. Kinds
// that never occurred are listed with 0, and the total cannot exceed the requests, since each call
// of next() adds at most one fault.
QJsonObject FaultInjector::stats() const {
    QJsonObject injected;
    qint64 total = 0;
    for (int i = 0; i < kFaultKindCount; ++i) {
        const qint64 count = _counts.at(static_cast<std::size_t>(i));
        injected.insert(faultName(static_cast<FaultKind>(i)), count);
        total += count;
    }
    return QJsonObject{{"requests", _requests}, {"injected", injected}, {"total", total}};
}

QByteArray rawHttpReply(const HttpReply &reply, qsizetype announcedLength) {
    QByteArray bytes =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) bytes += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        bytes += name + ": " + value + "\r\n";
    // A negative length means the true body size. Announcing 400 for a body of 200 bytes leaves
    // the client waiting for 200 that are not in this reply.
    const qsizetype length = announcedLength < 0 ? reply.body.size() : announcedLength;
    bytes += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    return bytes + reply.body;
}

} // namespace orvo::sim
