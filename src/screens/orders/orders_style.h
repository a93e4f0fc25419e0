#pragma once

#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"

#include <array>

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

// The wide layout's table of orders.
struct OrdersTableStyle {
    std::array<int, 6> weights; // relative column widths
    int paddingH;
    int cellGap;
    int headerPaddingV;
    int rowPaddingV;
};

inline constexpr OrdersTableStyle kOrdersTable{.weights = {3, 4, 3, 3, 3, 2},
                                               .paddingH = 16,
                                               .cellGap = 12,
                                               .headerPaddingV = 10,
                                               .rowPaddingV = 12};

// The one-line preview of an order's result on its card.
struct CodePreviewStyle {
    int paddingH;
    int paddingV;
    int icon; // key and copy marks
    int gap;  // between the marks and the text
    TextRole text;
    kit::FrameStyle frame;
    qreal frameOpacity; // of the accent in the frame
};

inline constexpr CodePreviewStyle kCodePreview{.paddingH = 10,
                                               .paddingV = 6,
                                               .icon = 14,
                                               .gap = 8,
                                               .text = TextRole::CodeTracked,
                                               .frame = {.radius = 6},
                                               .frameOpacity = 0.5};

// One order in the narrow list.
struct OrderCardStyle {
    int paddingH;
    int paddingV;
    int gap;     // between the lines and between the parts of the first two
    int imeiGap; // between the parts of the IMEI line
    int pinIcon;
    int listGap; // between the cards of the list
};

inline constexpr OrderCardStyle kOrderCard{
    .paddingH = 14, .paddingV = 12, .gap = 8, .imeiGap = 6, .pinIcon = 13, .listGap = 8};

// The mark of an order whose result is unseen; on the table it sits in the row's left padding.
struct UnseenDotStyle {
    int size;
};

inline constexpr UnseenDotStyle kUnseenDot{.size = 8};

} // namespace orvo
