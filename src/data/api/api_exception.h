#pragma once

#include "data/models/json_value.h"
#include "data/models/order.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace orvo {

// A failed server call: an error status, a transport failure, or a failed export.
class ApiException : public std::exception {
public:
    ApiException(std::optional<int> status, QString text,
                 std::optional<JsonObject> replyBody = std::nullopt)
        : statusCode(status)
        , message(std::move(text))
        , body(std::move(replyBody))
        , _what(toString().toUtf8()) {}

    QString toString() const {
        const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
        return QStringLiteral("ApiException(") + status + QStringLiteral("): ") + message;
    }
    const char *what() const noexcept override { return _what.constData(); }

    // Absent when no reply came.
    std::optional<int> statusCode;
    QString message;
    // The error reply's object (empty when the reply was not an object); absent without a reply.
    std::optional<JsonObject> body;

private:
    QByteArray _what;
};

// The request was abandoned because whoever asked for it is gone. Callers ignore it: it is raised
// only after the asking object was destroyed.
class RequestCancelled : public ApiException {
public:
    RequestCancelled()
        : ApiException(std::nullopt, QStringLiteral("Request cancelled")) {}
};

// createOrder's answer when the server reports a similar order still pending (status 409).
class DuplicateOrderException : public std::exception {
public:
    explicit DuplicateOrderException(DuplicateOrderWarning duplicate)
        : warning(std::move(duplicate))
        , _what(toString().toUtf8()) {}

    QString toString() const {
        return QStringLiteral("DuplicateOrderException: ") + warning.message.value_or(QString());
    }
    const char *what() const noexcept override { return _what.constData(); }

    DuplicateOrderWarning warning;

private:
    QByteArray _what;
};

} // namespace orvo
