#pragma once

#include "http_types.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace orvo::sim {

HttpReply jsonReply(const QJsonObject &body, int status = 200);
HttpReply jsonReply(const QJsonArray &body, int status = 200);
// Every refusal carries its reason in `detail`, the member the client reads first.
HttpReply errorReply(int status, const QString &detail);

// The request body as a JSON object, or the 400 reply that explains why it is not one.
std::optional<QJsonObject> parseJsonBody(const HttpRequest &request, HttpReply &failure);

} // namespace orvo::sim
