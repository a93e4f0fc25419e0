#pragma once

#include "config/text_styles.h"

namespace orvo {

// The bulk part of the order form, in pixels.
struct BulkStyle {
    int gap;         // between the parts of the bulk panel
    int editorLines; // the list editor's height, in lines
    int rowHeight;   // one line of the check list or the result table
    int numberWidth; // the line number column
    int columnGap;
    int progressHeight;
    int wideTable; // from this width the result table has one line per row
    TextRole editor;
    TextRole number;
    TextRole entry;
    TextRole mark;
    TextRole heading;
    TextRole progress;
    TextRole stop;
};

inline constexpr BulkStyle kBulk{
    .gap = 12,
    .editorLines = 8,
    .rowHeight = 24,
    .numberWidth = 36,
    .columnGap = 12,
    .progressHeight = 6,
    .wideTable = 440,
    .editor = TextRole::CodeMedium,
    .number = TextRole::CodeXSmall,
    .entry = TextRole::CodeSmall,
    .mark = TextRole::CodeXSmall,
    .heading = TextRole::CodeXSmallTracked,
    .progress = TextRole::CodeSmall,
    .stop = TextRole::CopySmall,
};

} // namespace orvo
