#pragma once

#include "data/api/api_request.h"
#include "data/api/reply_body.h"
#include "data/models/json_fields.h"
#include "data/models/json_value.h"
#include "data/models/pagination.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace orvo {

// The rules every operation of the API service applies to the reply it received. They read only
// the reply, so they can be exercised on any bytes and any status without a server.

// A successful reply's object as it is, any other successful body as the single member `data`.
// From status 400 on, raises ApiException with the status, the body's own explanation and the
// body when it is an object.
JsonObject _unwrap(const ApiReply &reply);

// Key to text, every value in its text form, from the `strings` member when there is one (which
// must then be an object), else from the whole unwrapped object.
QHash<QString, QString> translationsOf(const ApiReply &reply);

// The records of a list reply: a bare list is taken as it is (only from a successful reply),
// otherwise the unwrapped object's member, else its `data`, else nothing. One element that is not
// a well-formed record fails the whole list with MalformedReply.
template <typename T> QList<T> _list(const ApiReply &reply, const char *member) {
    const JsonValue body = decodeBody(reply);
    const JsonObject object = reply.status < 400 && body.isArray()
                                  ? JsonObject{{QString::fromLatin1(member), body}}
                                  : _unwrap(reply);
    auto elements = fields::optionalObjectList(object, member);
    if (!elements) elements = fields::optionalObjectList(object, "data");
    QList<T> records;
    for (const JsonObject &element : elements.value_or(QList<JsonObject>()))
        records.append(T::fromJson(element));
    return records;
}

// A paged list reply. A successful reply whose body is a JSON object is read in place, without
// the tree the other rules build, which is what keeps a long catalogue page quick; every other
// reply goes through _unwrap. Both ways give the same records and the same errors.
template <typename T> PaginatedResponse<T> _page(const ApiReply &reply) {
    if (reply.status < 400) {
        if (const std::optional<json::Tape> tape = readInPlace(reply)) {
            const json::ValueView root = json::rootOf(*tape);
            if (root.isMap()) return PaginatedResponse<T>::fromJson(root.toMap());
        }
    }
    return PaginatedResponse<T>::fromJson(_unwrap(reply));
}

} // namespace orvo
