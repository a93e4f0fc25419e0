#pragma once

#include "config/text_styles.h"

#include <QtGlobal>

namespace orvo {

// Metrics of the catalogue: the filters above the services and where the group column appears.
struct ServicesStyle {
    int filterGap;       // between the search field, the type bar, the drop-down and the list
    int narrowFilterTop; // above the search field on narrow windows
    int sidePanelFrom;   // the window width from which the groups stand in a column of their own
};

inline constexpr ServicesStyle kServices{
    .filterGap = 10, .narrowFilterTop = 12, .sidePanelFrom = 1000};

// The column of groups beside the grid and its entries.
struct GroupPanelStyle {
    int width;
    int top;         // above the heading
    int gap;         // under the heading and under the last entry
    int tileHeight;  // of one entry
    int tileText;    // text size of an entry
    int marker;      // width of the accent line on the selected entry
    int tilePadding; // left and right of an entry's text and of the heading
};

inline constexpr GroupPanelStyle kGroupPanel{.width = 220,
                                             .top = 16,
                                             .gap = 8,
                                             .tileHeight = 36,
                                             .tileText = 12,
                                             .marker = 2,
                                             .tilePadding = 14};

// The group selector in a box, and the sheet it opens.
struct GroupDropdownStyle {
    int boxHeight;
    int rowHeight;    // of one entry in the sheet
    int icon;         // folder, arrow and check mark
    int padding;      // around the icons
    TextRole text;    // in the box and in the sheet
    qreal sheetShare; // of the window's height
    int sheetMargins; // the sheet's own inner margin, taken off the list so the share holds
};

inline constexpr GroupDropdownStyle kGroupDropdown{.boxHeight = 44,
                                                   .rowHeight = 44,
                                                   .icon = 18,
                                                   .padding = 12,
                                                   .text = TextRole::ItemMedium,
                                                   .sheetShare = 0.6,
                                                   .sheetMargins = 40};

// One service in the grid or the list.
struct ServiceCardStyle {
    int paddingH;
    int paddingV;
    int logoGap;   // between the logo and the texts
    int lineGap;   // between the lines of text, and before the price line
    int tagGap;    // between the type tag and the group
    int priceGap;  // between the price and the order button
    int clockIcon; // in front of the delivery time
    TextRole name;
    TextRole detail; // the delivery time
    TextRole price;
};

inline constexpr ServiceCardStyle kServiceCard{.paddingH = 14,
                                               .paddingV = 12,
                                               .logoGap = 12,
                                               .lineGap = 4,
                                               .tagGap = 6,
                                               .priceGap = 8,
                                               .clockIcon = 12,
                                               .name = TextRole::ItemMediumStrong,
                                               .detail = TextRole::CodeXSmall,
                                               .price = TextRole::PriceLarge};

} // namespace orvo
