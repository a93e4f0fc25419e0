#pragma once

#include "config/text_styles.h"

#include <QMargins>
#include <QRgb>

namespace orvo {

// The profile column's metrics, in pixels.
struct ProfileStyle {
    int maxWide;    // the centred column on wide windows
    int sectionGap; // between sections
    int labelGap;   // between a section's label and its card
    int cardGap;    // between the legal cards
};

inline constexpr ProfileStyle kProfile{
    .maxWide = 640,
    .sectionGap = 20,
    .labelGap = 8,
    .cardGap = 8,
};

// The notifications card: the switch, then the interval's label over its bar.
struct NotificationsCardStyle {
    QMargins padding;
    int rowGap;   // between the switch and the interval
    int labelGap; // between the interval's label and its bar
};

inline constexpr NotificationsCardStyle kNotificationsCard{
    .padding = {14, 12, 14, 14},
    .rowGap = 12,
    .labelGap = 8,
};

// One line of a profile card.
struct ProfileRowStyle {
    QMargins padding;
    int gap;
    int iconSize;
    int labelColumn; // width of the optional label column
    TextRole value;
};

inline constexpr ProfileRowStyle kProfileRow{
    .padding = {14, 12, 14, 12},
    .gap = 10,
    .iconSize = 14,
    .labelColumn = 100,
    .value = TextRole::CodeMedium,
};

// The "Delete my account" row reads as destructive in the same reds in both palettes.
struct ProfileEraseRowStyle {
    QRgb icon;
    QRgb text;
};

inline constexpr ProfileEraseRowStyle kProfileEraseRow{
    .icon = 0xFFEF5350, // Material red 400
    .text = 0xFFE57373, // Material red 300
};

// The avatar square beside the user name and e-mail.
struct AvatarStyle {
    int side;
    int gap;     // between the square and the texts
    int lineGap; // between the name and the e-mail
    TextRole initial;
    TextRole name;
    TextRole email;
};

inline constexpr AvatarStyle kAvatar{
    .side = 56,
    .gap = 14,
    .lineGap = 4,
    .initial = TextRole::Monogram,
    .name = TextRole::ProfileName,
    .email = TextRole::CopySmall,
};

} // namespace orvo
