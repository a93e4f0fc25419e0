#pragma once

namespace orvo {

// The first and last page number shown around the current page: five numbers when there are
// enough pages, shifted so they never run past either end.
struct PaginationWindow {
    int start;
    int end;

    static PaginationWindow around(int current, int total);
};

} // namespace orvo
