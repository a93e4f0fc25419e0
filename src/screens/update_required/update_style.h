#pragma once

#include "config/text_styles.h"

namespace orvo {

// The update gate's centred column, in pixels, top to bottom.
struct UpdateStyle {
    int maxWidth;
    int padding;
    int iconSize;
    int titleGap;   // between the icon and the title
    int messageGap; // between the title and the message
    int buttonGap;  // above the download button
    TextRole title;
    TextRole message;
};

inline constexpr UpdateStyle kUpdate{
    .maxWidth = 600,
    .padding = 24,
    .iconSize = 72,
    .titleGap = 24,
    .messageGap = 16,
    .buttonGap = 32,
    .title = TextRole::HeadlineSmall,
    .message = TextRole::BodyMedium,
};

} // namespace orvo
