#pragma once

#include "data/api/api_request.h"

#include <QString>

#include <exception>
#include <optional>

namespace orvo {

// A request that produced no usable reply: no connection, a connection lost before the reply was
// complete, a time-out, a refused certificate, a cancellation, or a status of 500 and above (which
// then travels with the failure). Only the API service sees it; it turns every failure into an
// ApiException.
class TransportFailure : public std::exception {
public:
    enum class Kind { Timeout, Connection, Cancelled, BadResponse, Other };

    TransportFailure(Kind kind, QString description, std::optional<ApiReply> reply = std::nullopt)
        : _kind(kind)
        , _description(std::move(description))
        , _reply(std::move(reply))
        , _what(_description.toUtf8()) {}

    Kind kind() const { return _kind; }
    const QString &description() const { return _description; }
    const std::optional<ApiReply> &reply() const { return _reply; }
    const char *what() const noexcept override { return _what.constData(); }

private:
    Kind _kind;
    QString _description;
    std::optional<ApiReply> _reply;
    QByteArray _what;
};

} // namespace orvo
