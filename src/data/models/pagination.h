#pragma once

#include "data/models/json_fields.h"
#include "data/models/json_value.h"

#include <QList>

namespace orvo {

// One page of a paged list. Only total_pages drives the screens; the other counts are kept for
// completeness and filled sensibly when the server leaves them out.
template <typename T> struct PaginatedResponse {
    QList<T> items;
    qint64 total = 0;    // the number of items received when absent
    qint64 page = 1;     // the first page when absent
    qint64 per_page = 0; // the number of items received when absent
    qint64 total_pages = 1;

    // Builds every element of items with T::fromJson; one malformed element fails the page. Reads
    // a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static PaginatedResponse fromJson(const Object &object) {
        PaginatedResponse response;
        const auto items = fields::optionalObjectList(object, "items");
        if (items) {
            response.items.reserve(items->size());
            for (const Object &item : *items)
                response.items.append(T::fromJson(item));
        }
        const qint64 received = response.items.size();
        response.total = fields::optionalInteger(object, "total").value_or(received);
        response.page = fields::optionalInteger(object, "page").value_or(1);
        response.per_page = fields::optionalInteger(object, "per_page").value_or(received);
        response.total_pages = fields::optionalInteger(object, "total_pages").value_or(1);
        return response;
    }
};

} // namespace orvo
