#pragma once

#include "widgets/terminal/icon_tile_painter.h"

#include <array>

namespace orvo {

// Metrics of the wallet's body: the gaps between its blocks in either layout.
struct WalletStyle {
    qreal spinnerStroke;  // of the pull-to-refresh spinner
    int narrowTop;        // above the balance card on narrow windows
    int balanceGap;       // between the balance card and the button under it
    int pendingTop;       // above the unfinished-deposit card
    int narrowSectionGap; // above the movements' heading on narrow windows
    int wideSectionGap;   // above the movements' heading on wide windows
    int labelGap;         // under the movements' heading
    int cardGap;          // between movement cards, and after the last
    int narrowPagerGap;   // above the page control on narrow windows
    int widePagerGap;     // above the page control on wide windows
};

inline constexpr WalletStyle kWallet{.spinnerStroke = 2.5,
                                     .narrowTop = 10,
                                     .balanceGap = 12,
                                     .pendingTop = 12,
                                     .narrowSectionGap = 22,
                                     .wideSectionGap = 28,
                                     .labelGap = 10,
                                     .cardGap = 6,
                                     .narrowPagerGap = 6,
                                     .widePagerGap = 10};

// The balance card and the button to add funds: side by side when there is room, else stacked.
struct WalletTopBlockStyle {
    int rowGap;       // between them side by side
    int stackGap;     // between them stacked
    int buttonColumn; // width of the button beside the card
};

inline constexpr WalletTopBlockStyle kWalletTopBlock{
    .rowGap = 16, .stackGap = 12, .buttonColumn = 220};

// The reminder of an unfinished deposit.
struct PendingCardStyle {
    int padding;
    int icon;            // the hourglass's side
    int rowGap;          // between the heading and the buttons
    int gap;             // between the icon and the heading, and between the buttons
    qreal borderOpacity; // of the accent in the border
};

inline constexpr PendingCardStyle kPendingCard{
    .padding = 14, .icon = 14, .rowGap = 12, .gap = 8, .borderOpacity = 0.5};

// The square in front of a movement; money in is tinted with the accent.
struct TxIconTileStyle {
    int side;
    kit::IconTileStyle tile;
    qreal tint; // opacity of the accent in the fill
};

inline constexpr TxIconTileStyle kTxIconTile{
    .side = 32, .tile = {.frame = {.radius = 4}, .icon = 14}, .tint = 0.12};

// One movement in the narrow list.
struct TxCardStyle {
    int padding;
    int iconGap;    // between the tile and the texts
    int captionGap; // between the title and the caption under it
    int amountGap;  // between the texts and the amount
    int captionSize;
    int amountSize;
    int amountWeight;
};

inline constexpr TxCardStyle kTxCard{.padding = 12,
                                     .iconGap = 12,
                                     .captionGap = 2,
                                     .amountGap = 8,
                                     .captionSize = 10,
                                     .amountSize = 13,
                                     .amountWeight = 700};

// The wide layout's table of movements.
struct TxTableStyle {
    std::array<int, 5> stretch; // relative column widths
    int paddingH;
    int headerPaddingV;
    int rowPaddingV;
    int columnGap;
    int figureSize; // amount and balance after
    int amountWeight;
    int balanceWeight;
};

inline constexpr TxTableStyle kTxTable{.stretch = {2, 5, 3, 2, 2},
                                       .paddingH = 14,
                                       .headerPaddingV = 10,
                                       .rowPaddingV = 12,
                                       .columnGap = 12,
                                       .figureSize = 12,
                                       .amountWeight = 700,
                                       .balanceWeight = 400};

} // namespace orvo
