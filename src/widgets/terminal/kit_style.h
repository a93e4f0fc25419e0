/*
 * Holds compile-time numbers only: plain structs filled by designated initialisers, so nothing
 * here runs or keeps state. A widget takes one struct for its size or variant and uses it both to
 * measure and to paint, as the button does with its size struct, so changing one number moves its
 * size hint and its drawing together. The loose constants cover what does not vary by size, such
 * as gaps, borders and glow.
 */
#pragma once

#include "config/text_styles.h"

#include <QRgb>

// Sizes, radii and timings of the terminal kit, one typed struct per component and variant, so a
// painted widget reads everything from the style it was built with.
namespace orvo::kit {

inline constexpr qreal kRadius = 8;          // cards, buttons, field rows, segment bar
inline constexpr qreal kSegmentRadius = 4;   // a selected segment
inline constexpr qreal kPillRadius = 999;    // fully rounded
inline constexpr qreal kBorder = 1;          // standard border
inline constexpr qreal kFocusBorder = 2;     // focus and error border of a field row
inline constexpr int kFillAnimationMs = 200; // fill or shape changes of buttons and segments
// QRgb is laid out as AARRGGBB, so this is white at alpha 4 of 255, about 1.6 %. The QColor(QRgb)
// constructor drops the alpha; QColor::fromRgba() keeps it.
inline constexpr QRgb kScanlineColor = 0x04FFFFFF;

// The button's height is the larger of minHeight and 2 * paddingV + fontSize. The minimum wins in
// all three sizes below: 22 against 32, 32 against 44 and 41 against 44. A larger paddingV shows
// only once the sum passes the minimum, as 16 in the large size would with 45.
struct ButtonSizeStyle {
    int paddingV;
    int paddingH;
    // Also sets the icon side (fontSize + 2), the spinner side and the letter spacing (0.06 of
    // it), so changing it widens more than the label.
    int fontSize;
    int minHeight;
};
inline constexpr ButtonSizeStyle kButtonSm{
    .paddingV = 6, .paddingH = 10, .fontSize = 10, .minHeight = 32};
inline constexpr ButtonSizeStyle kButtonMd{
    .paddingV = 10, .paddingH = 14, .fontSize = 12, .minHeight = 44};
inline constexpr ButtonSizeStyle kButtonLg{
    .paddingV = 14, .paddingH = 18, .fontSize = 13, .minHeight = 44};
// Counted once for each icon present, between the icon and the label.
inline constexpr int kButtonGap = 8;
inline constexpr qreal kButtonGlowAlpha = 0.25;
inline constexpr qreal kButtonGlowBlur = 24;

struct PillStyle {
    int paddingH;
    int paddingV;
    int gap;
};
inline constexpr PillStyle kPillDefault{.paddingH = 8, .paddingV = 3, .gap = 6};
inline constexpr PillStyle kTypeTag{.paddingH = 6, .paddingV = 2, .gap = 6};
inline constexpr int kTypeTagFontSize = 9;

struct SegStyle {
    int barPadding;
    int minHeight;
    int paddingH;
    int paddingV;
    int fontSize;
    int weight;
    // An absolute length, not a factor: 0.8 is 0.08 of the font size 10 and does not follow it
    // when that changes.
    qreal spacing;
};
inline constexpr SegStyle kSeg{.barPadding = 3,
                               .minHeight = 32,
                               .paddingH = 12,
                               .paddingV = 6,
                               .fontSize = 10,
                               .weight = 500,
                               .spacing = 0.8};

struct FieldRowStyle {
    int minHeight;
    int paddingH;
    int gap;
    int labelSize;
    // Kept in proportion by hand as well: 0.88 is 0.08 of the label size 11.
    qreal labelSpacing;
    int inputSize;
    int trailingIcon;
    TextRole error;
    int errorIndent;
    int errorTop;
    qreal errorLineHeight;
};
inline constexpr FieldRowStyle kFieldRow{.minHeight = 44,
                                         .paddingH = 12,
                                         .gap = 8,
                                         .labelSize = 11,
                                         .labelSpacing = 0.88,
                                         .inputSize = 13,
                                         .trailingIcon = 16,
                                         .error = TextRole::CodeXSmallTracked,
                                         .errorIndent = 4,
                                         .errorTop = 6,
                                         .errorLineHeight = 1.4};

struct SvcLogoStyle {
    int side;
    int initialsSize;
    qreal radius;
};
inline constexpr SvcLogoStyle kLogoSm{.side = 32, .initialsSize = 10, .radius = 4};
inline constexpr SvcLogoStyle kLogoMd{.side = 40, .initialsSize = 12, .radius = 4};
inline constexpr SvcLogoStyle kLogoLg{.side = 56, .initialsSize = 14, .radius = 4};
inline constexpr SvcLogoStyle kLogoXl{.side = 72, .initialsSize = 18, .radius = 8};

struct StatusStyle {
    int dot;
    int gap;
    int fontSize;
    int weight;
    qreal spacing;
    qreal lineHeight;
};
inline constexpr StatusStyle kStatus{
    .dot = 7, .gap = 6, .fontSize = 10, .weight = 500, .spacing = 1.0, .lineHeight = 1.1};
inline constexpr qreal kDotGlowAlpha = 0.6;
inline constexpr qreal kDotGlowBlur = 6;

struct DashStyle {
    qreal dash;
    qreal step;
};
inline constexpr DashStyle kDash{.dash = 5, .step = 9};

// An L mark has two arms of `length`, drawn `stroke` thick. `offset` pushes the mark outwards past
// the corner, where the painter's clip cuts it.
struct BracketStyle {
    qreal length;
    qreal stroke;
    qreal offset;
};
inline constexpr BracketStyle kBrackets{.length = 10, .stroke = 1.5, .offset = 1};

inline constexpr int kScanlinePitch = 4;

} // namespace orvo::kit
