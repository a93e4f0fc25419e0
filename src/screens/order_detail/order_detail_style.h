#pragma once

#include "config/text_styles.h"

#include <QMargins>

namespace orvo {

// One order's panel, in pixels, top to bottom.
struct OrderDetailStyle {
    int maxWide;          // the panel on wide windows
    int halo;             // the status halo's side
    QMargins heroPadding; // the halo and the status in words
    int heroGap;          // between the halo and the status
    int completedGap;     // between the status and the completion date
    QMargins referencePadding;
    QMargins rowPadding; // a label and its value
    int rowGap;          // between a row's parts
    int lineGap;         // between the reference label and the reference
    int labelColumn;
    QMargins commentsPadding;
    int commentsGap;
    int resultGap;      // between the card and the result's label
    int resultLabelGap; // between that label and the result card
    QMargins resultPadding;
    TextRole status;
    TextRole reference;
    TextRole value;
    TextRole comments;
    TextRole result;
};

inline constexpr OrderDetailStyle kOrderDetail{
    .maxWide = 780,
    .halo = 54,
    .heroPadding = {20, 24, 20, 22},
    .heroGap = 12,
    .completedGap = 6,
    .referencePadding = {20, 16, 20, 16},
    .rowPadding = {20, 12, 20, 12},
    .rowGap = 12,
    .lineGap = 6,
    .labelColumn = 120,
    .commentsPadding = {20, 14, 20, 16},
    .commentsGap = 8,
    .resultGap = 20,
    .resultLabelGap = 8,
    .resultPadding = {16, 14, 14, 14},
    .status = TextRole::PageTitle,
    .reference = TextRole::ReferenceLarge,
    .value = TextRole::CodeMedium,
    .comments = TextRole::CopySmall,
    .result = TextRole::FigureLarge,
};

} // namespace orvo
