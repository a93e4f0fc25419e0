#pragma once

#include "config/text_styles.h"

#include <QMargins>

namespace orvo {

// The order form's metrics, in pixels.
struct PlaceOrderStyle {
    int columnGap;        // between the parts of a form column
    int barRoom;          // keeps the narrow form's last field clear of the bar at the bottom
    QMargins cardPadding; // the service header and the summary
    int summaryGap;       // between the summary's lines and columns
    TextRole notFound;
};

inline constexpr PlaceOrderStyle kPlaceOrder{
    .columnGap = 16,
    .barRoom = 110,
    .cardPadding = {16, 16, 16, 16},
    .summaryGap = 12,
    .notFound = TextRole::ItemLarge,
};

// An additional field with a fixed choice.
struct SelectFieldStyle {
    TextRole value; // the chosen value in the box
};

inline constexpr SelectFieldStyle kSelectField{.value = TextRole::CopyMedium};

// What is being ordered, above the form.
struct ServiceHeaderStyle {
    int gap;      // between the top row, the description and the price
    int logoGap;  // between the logo and the texts beside it
    int aboutGap; // between the tags, the name and the group
    int tagGap;
    TextRole name;
    TextRole price;
    TextRole description;
};

inline constexpr ServiceHeaderStyle kServiceHeader{
    .gap = 12,
    .logoGap = 14,
    .aboutGap = 6,
    .tagGap = 6,
    .name = TextRole::ItemLargeStrong,
    .price = TextRole::FigureHuge,
    .description = TextRole::CopySmall,
};

// The form's general error and the retry panel when the service did not load.
struct FormErrorStyle {
    QMargins bannerPadding;
    int bannerGap;
    int bannerIcon;
    qreal bannerFillAlpha;
    qreal bannerFrameAlpha;
    QMargins retryPadding;
    int retryGap;
    int retryIcon;
    TextRole banner;
    TextRole retry;
};

inline constexpr FormErrorStyle kFormError{
    .bannerPadding = {14, 12, 14, 12},
    .bannerGap = 10,
    .bannerIcon = 18,
    .bannerFillAlpha = 0.08,
    .bannerFrameAlpha = 0.5,
    .retryPadding = {24, 24, 24, 24},
    .retryGap = 16,
    .retryIcon = 56,
    .banner = TextRole::CodeMedium,
    .retry = TextRole::ItemLarge,
};

} // namespace orvo
