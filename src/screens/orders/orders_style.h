#pragma once

namespace orvo {

// Metrics of the orders list: the filters above it and the column that holds both.
struct OrdersStyle {
    int filterGapH; // between the search field and the status bar beside it
    int filterGapV; // between the search field and the status bar under it
    int columnTop;  // above the filters
    int columnGap;  // between the filters and the list
};

inline constexpr OrdersStyle kOrders{
    .filterGapH = 12, .filterGapV = 10, .columnTop = 16, .columnGap = 14};

} // namespace orvo
