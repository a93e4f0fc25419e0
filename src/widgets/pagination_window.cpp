/*
 * Clamps page numbers into ranges that the pagination controls can show.
 */
#include "widgets/pagination_window.h"

#include <climits>

namespace orvo {

PaginationWindow PaginationWindow::around(int current, int total) {
    const int last = qMax(1, total);
    int start = qBound(1, current - 2, last);
    const int end = qBound(1, start + 4, last);
    // Near the end the window slides back: page 10 of 10 first gives 8 to 10, then 6 to 10.
    if (end - start < 4) start = qBound(1, end - 4, last);
    return {start, end};
}

int PaginationWindow::pageCount(qint64 reported) {
    return int(qBound(qint64(1), reported, qint64(INT_MAX)));
}

} // namespace orvo
