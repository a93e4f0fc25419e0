/*
 * Reads the page parameters of a request and wraps a page of items with its totals.
 */
#include "paging.h"

#include <algorithm>

namespace orvo::sim {

PageRequest pageFrom(const HttpRequest &request, int defaultPerPage, int maxPerPage) {
    PageRequest result;
    result.perPage = defaultPerPage;
    bool ok = false;
    const int page = request.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
    // With at most 100 items a page, this cap keeps offset() at 99,999,900 or less, within an int.
    if (ok && page >= 1) result.page = std::min(page, 1000000);
    const int perPage = request.query.queryItemValue(QStringLiteral("per_page")).toInt(&ok);
    if (ok && perPage >= 1) result.perPage = std::min(perPage, maxPerPage);
    return result;
}

QJsonObject pageReply(const QJsonArray &items, qint64 total, const PageRequest &page) {
    // Rounds up: 41 items at 20 a page give 3 pages, and no items still give 1.
    const qint64 pages = std::max<qint64>(1, (total + page.perPage - 1) / page.perPage);
    return {{"items", items},
            {"total", total},
            {"page", page.page},
            {"per_page", page.perPage},
            {"total_pages", pages}};
}

} // namespace orvo::sim
