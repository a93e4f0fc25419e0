#pragma once

#include "config/text_styles.h"

namespace orvo {

// The server setup column's metrics, in pixels, top to bottom.
struct SetupStyle {
    int headerGap;   // between the logo and the language picker
    int languageGap; // between the language label and its box
    int titleGap;    // above the title
    int subtitleGap; // between the title and the subtitle
    int formGap;     // above the address label
    int labelGap;    // between the address label and its field
    int blockGap;    // above the server card and above the connect button
    int privacyGap;  // above the privacy link
    int cardPadding; // inside the server card
    int cardGap;     // between the check mark, the server's name and its tag
    int checkIcon;   // the check mark's size
    TextRole title;
    TextRole subtitle;
    TextRole serverName;
    TextRole language; // the chosen language in its box
};

inline constexpr SetupStyle kSetup{
    .headerGap = 16,
    .languageGap = 6,
    .titleGap = 32,
    .subtitleGap = 8,
    .formGap = 28,
    .labelGap = 8,
    .blockGap = 16,
    .privacyGap = 20,
    .cardPadding = 14,
    .cardGap = 10,
    .checkIcon = 18,
    .title = TextRole::HeadlineMedium,
    .subtitle = TextRole::BodyMedium,
    .serverName = TextRole::CodeLargeStrong,
    .language = TextRole::CodeSmallStrong,
};

} // namespace orvo
