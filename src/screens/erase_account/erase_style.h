#pragma once

#include "config/text_styles.h"

#include <QRgb>

namespace orvo {

// Erasure reads as destructive in the same fixed reds in both palettes, and its success in one
// fixed green.
struct EraseColours {
    QRgb warning;   // the warning card's icon, and its fill and border when tinted
    QRgb error;     // the error text
    QRgb button;    // the delete button's fill
    QRgb buttonOff; // the disabled button's fill, before its opacity
    QRgb success;   // the success dialog's check
};

inline constexpr EraseColours kEraseColours{
    .warning = 0xFFF44336,   // Material red 500
    .error = 0xFFE57373,     // Material red 300
    .button = 0xFFD32F2F,    // Material red 700
    .buttonOff = 0xFFF44336, // Material red 500
    .success = 0xFF4CAF50,   // Material green 500
};

// The erasure column's metrics, in pixels, top to bottom.
struct EraseStyle {
    int maxWide;    // the centred column on wide windows
    int warningGap; // under the warning card
    int labelGap;   // between a label and its field
    int fieldGap;   // under each field, and above the delete button
    int buttonGap;  // between the delete and cancel buttons
    TextRole error;
};

inline constexpr EraseStyle kErase{
    .maxWide = 480,
    .warningGap = 20,
    .labelGap = 8,
    .fieldGap = 16,
    .buttonGap = 8,
    .error = TextRole::CopySmall,
};

// The card tinted with the danger colour that heads the form.
struct EraseWarningStyle {
    int padding;
    int gap; // beside the icon and under the heading
    int iconSize;
    qreal fillAlpha;
    qreal borderAlpha;
    TextRole title;
    TextRole body;
};

inline constexpr EraseWarningStyle kEraseWarning{
    .padding = 14,
    .gap = 10,
    .iconSize = 22,
    .fillAlpha = 0.05,
    .borderAlpha = 0.40,
    .title = TextRole::CardTitle,
    .body = TextRole::CopySmall,
};

} // namespace orvo
