/*
 * Turns the raw bytes of a reply into a value, and an error body into one readable text. The
 * declared content type decides whether JSON parsing is tried at all, and decodeBody falls back to
 * text when the parser raises MalformedReply.
 */
#include "data/api/reply_body.h"

#include <QStringList>

#include <optional>

namespace orvo {
namespace {

bool labelledJson(const QByteArray &contentType) {
    // Parameters and letter case do not matter: "Application/Problem+JSON; charset=utf-8" counts
    // as JSON. Splitting an empty header still gives one element, so constFirst is valid.
    const QByteArray mediaType = contentType.split(';').constFirst().trimmed().toLower();
    return mediaType == "application/json" || mediaType.endsWith("+json");
}

// A list of validation errors, or a single one, as the texts of their `msg` members.
std::optional<QString> readableList(const JsonValue &value) {
    if (!value.isArray() && !value.isMap()) return std::nullopt;
    const JsonArray elements = value.isArray() ? value.toArray() : JsonArray{value};
    QStringList texts;
    for (const JsonValue &element : elements) {
        const JsonValue text =
            element.isMap() ? element.toMap().value(QStringLiteral("msg")) : element;
        // Elements without a usable text are skipped: [{"msg": "Too short"}, {"msg": ""}, "Not a
        // number"] gives "Too short; Not a number".
        if (text.isString() && !text.toString().isEmpty()) texts << text.toString();
    }
    // No value, rather than an empty text, lets errorTextOf go on to its next choice.
    if (texts.isEmpty()) return std::nullopt;
    return texts.join(QStringLiteral("; "));
}

} // namespace

JsonValue decodeBody(const ApiReply &reply) {
    if (reply.body.isEmpty()) return JsonValue(nullptr);
    if (labelledJson(reply.contentType)) {
        try {
            return json::parse(reply.body);
        } catch (const MalformedReply &) {
            // Falls through: a body that claims to be JSON and is not is handed over as text.
        }
    }
    return JsonValue(QString::fromUtf8(reply.body));
}

std::optional<json::Tape> readInPlace(const ApiReply &reply) {
    if (!labelledJson(reply.contentType)) return std::nullopt;
    return json::Tape::read(reply.body);
}

QString errorTextOf(const JsonObject &body, int status) {
    const JsonValue detail = body.value(QStringLiteral("detail"));
    const JsonValue message = body.value(QStringLiteral("message"));
    if (detail.isString()) return detail.toString();
    if (message.isString()) return message.toString();
    if (auto text = readableList(detail)) return *text;
    if (auto text = readableList(message)) return *text;
    return QStringLiteral("Request failed with status %1").arg(status);
}

} // namespace orvo
