#pragma once

#include "config/text_styles.h"

#include <QMargins>

namespace orvo {

// The dashboard's own metrics, in pixels.
struct HomeStyle {
    int shortcutsGap; // narrow: between the balance card and the row of shortcuts
    int ordersGap;    // above the recent orders' header
    int headerGap;    // between that header and the orders
    int cardGap;      // between the narrow list's order cards
    int topGap;       // between the balance card and the shortcuts beside or under it
};

inline constexpr HomeStyle kHome{
    .shortcutsGap = 16,
    .ordersGap = 24,
    .headerGap = 10,
    .cardGap = 6,
    .topGap = 16,
};

// One recent order and the header's "next" link above the list.
struct OrderRowStyle {
    QMargins padding;
    int gap;     // between the texts and the price
    int lineGap; // between the lines of texts
    int tagGap;  // between the reference and the status badge
    QMargins linkPadding;
    int linkGap; // between the link's words and its arrow
    int linkArrow;
};

inline constexpr OrderRowStyle kOrderRow{
    .padding = {16, 12, 16, 12},
    .gap = 12,
    .lineGap = 4,
    .tagGap = 8,
    .linkPadding = {4, 4, 0, 4},
    .linkGap = 4,
    .linkArrow = 14,
};

// A shortcut tile: the tinted icon square and the label, in a row (compact) or a column.
struct QuickTileStyle {
    int square;
    int icon;
    int padding;
    int gap; // between the square and the label
    int compactHeight;
    int fullHeight;
    int arrow;
    qreal fillAlpha;
    qreal frameAlpha;
    qreal radius;
    int rowGap;    // between tiles in a row
    int columnGap; // between tiles in a column
    TextRole label;
};

inline constexpr QuickTileStyle kQuickTile{
    .square = 32,
    .icon = 18,
    .padding = 12,
    .gap = 8,
    .compactHeight = 84,
    .fullHeight = 56,
    .arrow = 16,
    .fillAlpha = 0.12,
    .frameAlpha = 0.30,
    .radius = 4,
    .rowGap = 8,
    .columnGap = 10,
    .label = TextRole::CapsLabel,
};

} // namespace orvo
