#pragma once

#include "config/text_styles.h"

namespace orvo {

// The sign-in form's metrics, in pixels, top to bottom.
struct LoginStyle {
    int titleGap;    // under the title
    int labelGap;    // between a label and its field
    int fieldGap;    // between the user name and the password label
    int rememberGap; // above "remember me"
    int buttonGap;   // above the sign-in button
    int linksGap;    // above the language and server links, and above the privacy link
    TextRole title;
};

inline constexpr LoginStyle kLogin{
    .titleGap = 28,
    .labelGap = 8,
    .fieldGap = 18,
    .rememberGap = 16,
    .buttonGap = 24,
    .linksGap = 16,
    .title = TextRole::HeadlineMedium,
};

// The wide layout's left half: which server this sign-in goes to.
struct BrandPanelStyle {
    int margin;
    int logoSide;
    int gap; // beside the logo, and between the card's lines
    int cardPadding;
    TextRole cardHost;
};

inline constexpr BrandPanelStyle kBrandPanel{
    .margin = 40,
    .logoSide = 44,
    .gap = 12,
    .cardPadding = 26,
    .cardHost = TextRole::HeadlineLarge,
};

} // namespace orvo
