#pragma once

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
inline constexpr QRgb kScanlineColor = 0x04FFFFFF;

struct ButtonSizeStyle {
    int paddingV;
    int paddingH;
    int fontSize;
    int minHeight;
};
inline constexpr ButtonSizeStyle kButtonSm{6, 10, 10, 32};
inline constexpr ButtonSizeStyle kButtonMd{10, 14, 12, 44};
inline constexpr ButtonSizeStyle kButtonLg{14, 18, 13, 44};
inline constexpr int kButtonGap = 8;
inline constexpr qreal kButtonGlowAlpha = 0.25;
inline constexpr qreal kButtonGlowBlur = 24;

struct PillStyle {
    int paddingH;
    int paddingV;
    int gap;
};
inline constexpr PillStyle kPillDefault{8, 3, 6};
inline constexpr PillStyle kTypeTag{6, 2, 6};
inline constexpr int kTypeTagFontSize = 9;

struct SegStyle {
    int barPadding;
    int minHeight;
    int paddingH;
    int paddingV;
    int fontSize;
    int weight;
    qreal spacing;
};
inline constexpr SegStyle kSeg{3, 32, 12, 6, 10, 500, 0.8};

struct FieldRowStyle {
    int minHeight;
    int paddingH;
    int gap;
    int labelSize;
    qreal labelSpacing;
    int inputSize;
    int trailingIcon;
    int errorSize;
    qreal errorSpacing;
    int errorIndent;
    int errorTop;
    qreal errorLineHeight;
};
inline constexpr FieldRowStyle kFieldRow{44, 12, 8, 11, 0.88, 13, 16, 10, 0.8, 4, 6, 1.4};

struct SvcLogoStyle {
    int side;
    int initialsSize;
    qreal radius;
};
inline constexpr SvcLogoStyle kLogoSm{32, 10, 4};
inline constexpr SvcLogoStyle kLogoMd{40, 12, 4};
inline constexpr SvcLogoStyle kLogoLg{56, 14, 4};
inline constexpr SvcLogoStyle kLogoXl{72, 18, 8};

struct StatusStyle {
    int dot;
    int gap;
    int fontSize;
    int weight;
    qreal spacing;
    qreal lineHeight;
};
inline constexpr StatusStyle kStatus{7, 6, 10, 500, 1.0, 1.1};
inline constexpr qreal kDotGlowAlpha = 0.6;
inline constexpr qreal kDotGlowBlur = 6;

struct DashStyle {
    qreal dash;
    qreal step;
};
inline constexpr DashStyle kDash{5, 9};

struct BracketStyle {
    qreal length;
    qreal stroke;
    qreal offset;
};
inline constexpr BracketStyle kBrackets{10, 1.5, 1};

inline constexpr int kScanlinePitch = 4;

} // namespace orvo::kit
