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

    // Builds every element of items with itemBuilder; one malformed element fails the page.
    template <typename Builder>
    static PaginatedResponse fromJson(const JsonObject &object, Builder itemBuilder) {
        PaginatedResponse response;
        for (const JsonObject &item :
             fields::optionalObjectList(object, "items").value_or(QList<JsonObject>()))
            response.items.append(itemBuilder(item));
        const qint64 received = response.items.size();
        response.total = fields::optionalInteger(object, "total").value_or(received);
        response.page = fields::optionalInteger(object, "page").value_or(1);
        response.per_page = fields::optionalInteger(object, "per_page").value_or(received);
        response.total_pages = fields::optionalInteger(object, "total_pages").value_or(1);
        return response;
    }
};

} // namespace orvo
