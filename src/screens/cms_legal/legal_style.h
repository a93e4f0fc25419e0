#pragma once

#include "config/text_styles.h"

#include <QMargins>

namespace orvo {

// The legal document screen's metrics, in pixels.
struct LegalStyle {
    int headerGap; // between the header card and the document
    TextRole document;
};

inline constexpr LegalStyle kLegal{
    .headerGap = 12,
    .document = TextRole::CopyLarge,
};

// Company, date and version above the document.
struct LegalHeaderStyle {
    QMargins padding;
    int rowGap;
    int iconGap; // between a row's icon and its text
    int iconSize;
    TextRole company;
    TextRole date;
};

inline constexpr LegalHeaderStyle kLegalHeader{
    .padding = {12, 12, 12, 12},
    .rowGap = 6,
    .iconGap = 8,
    .iconSize = 14,
    .company = TextRole::CodeMedium,
    .date = TextRole::CopySmall,
};

// The error and external views: an icon, a line of text and the browser button.
struct LegalMessageStyle {
    int gap;       // between the icon, the text and the button
    int buttonGap; // added above the button
    int iconSize;
};

inline constexpr LegalMessageStyle kLegalMessage{
    .gap = 16,
    .buttonGap = 8,
    .iconSize = 48,
};

} // namespace orvo
