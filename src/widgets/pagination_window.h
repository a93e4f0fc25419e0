#pragma once

#include <QtGlobal>

namespace orvo {

// The first and last page number shown around the current page: five numbers when there are
// enough pages, shifted so they never run past either end.
struct PaginationWindow {
    int start;
    int end;

    static PaginationWindow around(int current, int total);

    // A reply's page count as the controls take it: none or fewer reads as one page, and a
    // count past what an int holds as the most an int holds (a plain cast would wrap it round to
    // a small or negative count and hide the pages).
    static int pageCount(qint64 reported);
};

} // namespace orvo
