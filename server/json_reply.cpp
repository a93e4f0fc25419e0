/*
 * Builds JSON replies and reads JSON request bodies. Objects, arrays and errors all pass through
 * documentReply, which gives them the same content type and compact form, and a body that cannot
 * be used becomes a 400 made by errorReply.
 */
#include "json_reply.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace orvo::sim {

namespace {

HttpReply documentReply(const QJsonDocument &document, int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "application/json; charset=utf-8";
    reply.body = document.toJson(QJsonDocument::Compact);
    return reply;
}

} // namespace

HttpReply jsonReply(const QJsonObject &body, int status) {
    return documentReply(QJsonDocument(body), status);
}

HttpReply jsonReply(const QJsonArray &body, int status) {
    return documentReply(QJsonDocument(body), status);
}

HttpReply errorReply(int status, const QString &detail) {
    return jsonReply(QJsonObject{{"detail", detail}}, status);
}

// Writes `failure` only when it returns nothing, so the result has to be looked at first.
std::optional<QJsonObject> parseJsonBody(const HttpRequest &request, HttpReply &failure) {
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError) {
        failure =
            errorReply(400, QStringLiteral("Malformed JSON body: %1").arg(error.errorString()));
        return std::nullopt;
    }
    // Valid JSON can still be an array: [1] parses without an error and is refused here.
    if (!document.isObject()) {
        failure = errorReply(400, QStringLiteral("The request body must be a JSON object"));
        return std::nullopt;
    }
    return document.object();
}

} // namespace orvo::sim
