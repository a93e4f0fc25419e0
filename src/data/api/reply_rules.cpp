/*
 * Applies the shared status rule: below 400 a reply becomes an object, from 400 on an exception.
 */
#include "data/api/reply_rules.h"

#include "data/api/api_exception.h"

namespace orvo {

JsonObject _unwrap(const ApiReply &reply) {
    const JsonValue body = decodeBody(reply);
    if (reply.status < 400) {
        if (body.isMap()) return body.toMap();
        // The list [1, 2] becomes {"data": [1, 2]} and an empty body {"data": null}, so callers
        // can count on an object.
        return JsonObject{{QStringLiteral("data"), body}};
    }
    const JsonObject object = body.isMap() ? body.toMap() : JsonObject();
    throw ApiException(reply.status, errorTextOf(object, reply.status), object);
}

QHash<QString, QString> translationsOf(const ApiReply &reply) {
    // Unwrapping first makes an error reply raise instead of passing its members off as texts.
    const JsonObject object = _unwrap(reply);
    const JsonObject strings = fields::optionalObject(object, "strings").value_or(object);
    QHash<QString, QString> result;
    for (auto it = strings.constBegin(); it != strings.constEnd(); ++it)
        result.insert(it.key().toString(), json::textOf(it.value()));
    return result;
}

} // namespace orvo
