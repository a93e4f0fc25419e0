#pragma once

#include "data/models/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orvo {

// One part of a multipart form. A part with a file name is sent as a file, its content type
// taken from the name's extension.
struct FormPart {
    QString name;
    QByteArray data;
    std::optional<QString> fileName;
};

// What the API service asks of the transport: the path below the base URL, never a full address.
struct ApiRequest {
    QByteArray method = "GET";
    QString path;
    QList<std::pair<QString, QString>> query;
    std::optional<JsonObject> json;
    std::optional<QList<FormPart>> form;
    // Answered alike for everyone (the site configuration, the texts): sent at once even while a
    // token is awaited, since the start needs them whether or not a session turns up.
    bool anonymous = false;
};

// A reply that carried an HTTP status, exactly as received.
struct ApiReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

} // namespace orvo
