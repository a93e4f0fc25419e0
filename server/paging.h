#pragma once

#include "http_types.h"

#include <QJsonArray>
#include <QJsonObject>

namespace orvo::sim {

struct PageRequest {
    int page = 1;
    int perPage = 20;
    int offset() const { return (page - 1) * perPage; }
};

// Reads `page` and `per_page`, clamping nonsense (0, negatives, text) to sane values.
PageRequest pageFrom(const HttpRequest &request, int defaultPerPage, int maxPerPage = 100);

QJsonObject pageReply(const QJsonArray &items, qint64 total, const PageRequest &page);

} // namespace orvo::sim
