#include "widgets/pagination_window.h"

#include <QtGlobal>

namespace orvo {

PaginationWindow PaginationWindow::around(int current, int total) {
    const int last = qMax(1, total);
    int start = qBound(1, current - 2, last);
    const int end = qBound(1, start + 4, last);
    if (end - start < 4) start = qBound(1, end - 4, last);
    return {start, end};
}

} // namespace orvo
