/*
 * Maps each text role to the font slot, size, weight, spacing, line height and tone it is drawn
 * with, so a look is changed in one table. A role's enum value is its index in that table; the
 * static_asserts hold this at compile time and textRoleSpec() relies on it to find a row without
 * searching. Specs hold a function for the slot rather than a family name, so a newly applied
 * family reaches the next font built, while fonts already built keep the old one.
 */
#pragma once

#include "config/terminal_palette.h"
#include "config/terminal_tokens.h"

#include <QColor>
#include <QFont>

#include <array>
#include <cstddef>

namespace orvo {

// Every look of text the client draws. The first fifteen are the visual theme's type scale; the
// rest name the other looks screens share, grouped by family slot and weight, so a screen names a
// role instead of a size, weight and spacing of its own.
enum class TextRole {
    // Value 0, the first index of kTextRoles. A role inserted anywhere needs its row at the same
    // place in the table.
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    // Letters tighten by a hundredth of the size: -0.28 at 28 pixels here, -0.22 at 22 for
    // HeadlineMedium. HeadlineSmall has no spacing.
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    // The titles draw in the mono slot, not the display slot, and are spaced wide: 2.24 pixels at
    // size 14 is 0.16 of the size.
    TitleLarge,
    TitleMedium,
    TitleSmall,
    // The three body roles set their own line height: 15 pixels times 1.45 gives 21.75 here.
    BodyLarge,
    BodyMedium,
    BodySmall,
    // The labels are spaced at 0.12 of their size, 1.32 pixels at 11. This one keeps the primary
    // tone, the two smaller ones are dim.
    LabelLarge,
    LabelMedium,
    LabelSmall,

    // Display slot: headings of panels and pages.
    PanelTitleSmall,
    PanelTitleMedium,
    // Shares slot, size 22 and weight 600 with HeadlineMedium and PageTitle; only the letter
    // spacing, none here, sets the three apart.
    PanelTitleLarge,
    PageTitle,
    PlaceholderTitle,

    // Ui slot: running text, item names and prices.
    CopySmall,
    // BodyMedium's size and weight, but without its spacing and with the family's own line height.
    CopyMedium,
    CopyLarge,
    ItemMedium,
    ItemLarge,
    ItemMediumStrong,
    ItemLargeStrong,
    PriceMedium,
    PriceLarge,
    // The only role of this group with letter spacing, 1.8 pixels at size 11.
    BarTitle,

    // Mono slot, regular and medium: values, codes, notes.
    CodeXSmall,
    CodeXSmallTracked,
    CodeSmall,
    CodeMedium,
    // CodeMedium at weight 500, the one medium weight in this group.
    CodeMediumEmphasis,
    CodeLarge,

    // Mono slot, semi-bold: references and labels.
    CapsLabel,
    CodeSmallStrong,
    ReferenceSmall,
    CodeLargeStrong,

    // Mono slot, bold: amounts, figures and codes to read out.
    FigureSmall,
    FigureMedium,
    FigureLarge,
    FigureXLarge,
    FigureXXLarge,
    FigureHuge,
    // TitleLarge without its letter spacing.
    CardTitle,
    CodeTracked,
    // FigureSmall, CodeTracked and this role differ only in spacing: 0, 0.6 and 0.8 pixels at size
    // 12.
    ReferenceMedium,
    ReferenceLarge,
    BrandMark,
    // Drawn exactly like FigureLarge; a row of its own lets either change without the other.
    ProfileName,
    // Must stay last, because the table's length is checked against this value. A role added after
    // it has to take its place in that check.
    Monogram,
};

// The colour a role draws in when the caller takes the role's own.
enum class TextTone { Text, Dim };

using FontFamilyFn = const QString &(*)();

// One row of the table. The defaults let a row leave out spacing, line height and tone. Designated
// initialisers must follow the order of these fields, so reordering them stops the rows from
// compiling.
struct TextRoleSpec {
    TextRole role;
    FontFamilyFn family; // the slot of TerminalTokens the role draws in
    qreal size;          // pixels
    // Cast straight to QFont::Weight in kitFont(); the rows use 400 to 800.
    int weight;
    qreal spacing = 0;    // absolute letter spacing in pixels
    qreal lineHeight = 0; // multiple of the size; 0 means the family's own
    TextTone tone = TextTone::Text;
};

// Addresses of the accessors, not of strings: the table can be constexpr although the family
// behind a slot changes at run time.
inline constexpr FontFamilyFn kMono = &TerminalTokens::monoFont;
inline constexpr FontFamilyFn kDisplay = &TerminalTokens::displayFont;
inline constexpr FontFamilyFn kUi = &TerminalTokens::uiFont;

// In TextRole order; checked below.
inline constexpr std::array kTextRoles{
    TextRoleSpec{.role = TextRole::DisplayLarge,
                 .family = kDisplay,
                 .size = 56,
                 .weight = 500,
                 .spacing = -1.6,
                 .lineHeight = 1.05},
    TextRoleSpec{.role = TextRole::DisplayMedium,
                 .family = kDisplay,
                 .size = 40,
                 .weight = 500,
                 .spacing = -0.8,
                 .lineHeight = 1.05},
    TextRoleSpec{.role = TextRole::DisplaySmall,
                 .family = kDisplay,
                 .size = 32,
                 .weight = 500,
                 .spacing = -0.64},
    TextRoleSpec{.role = TextRole::HeadlineLarge,
                 .family = kDisplay,
                 .size = 28,
                 .weight = 600,
                 .spacing = -0.28},
    TextRoleSpec{.role = TextRole::HeadlineMedium,
                 .family = kDisplay,
                 .size = 22,
                 .weight = 600,
                 .spacing = -0.22},
    TextRoleSpec{.role = TextRole::HeadlineSmall, .family = kDisplay, .size = 18, .weight = 500},
    TextRoleSpec{
        .role = TextRole::TitleLarge, .family = kMono, .size = 14, .weight = 700, .spacing = 2.24},
    TextRoleSpec{
        .role = TextRole::TitleMedium, .family = kMono, .size = 12, .weight = 600, .spacing = 1.8},
    TextRoleSpec{
        .role = TextRole::TitleSmall, .family = kMono, .size = 11, .weight = 600, .spacing = 1.65},
    TextRoleSpec{.role = TextRole::BodyLarge,
                 .family = kUi,
                 .size = 15,
                 .weight = 400,
                 .spacing = 0.07,
                 .lineHeight = 1.45},
    TextRoleSpec{.role = TextRole::BodyMedium,
                 .family = kUi,
                 .size = 13,
                 .weight = 400,
                 .spacing = 0.065,
                 .lineHeight = 1.45},
    TextRoleSpec{.role = TextRole::BodySmall,
                 .family = kUi,
                 .size = 11,
                 .weight = 400,
                 .lineHeight = 1.4,
                 .tone = TextTone::Dim},
    TextRoleSpec{
        .role = TextRole::LabelLarge, .family = kMono, .size = 11, .weight = 600, .spacing = 1.32},
    TextRoleSpec{.role = TextRole::LabelMedium,
                 .family = kMono,
                 .size = 10,
                 .weight = 500,
                 .spacing = 1.2,
                 .tone = TextTone::Dim},
    TextRoleSpec{.role = TextRole::LabelSmall,
                 .family = kMono,
                 .size = 9,
                 .weight = 500,
                 .spacing = 1.08,
                 .tone = TextTone::Dim},

    TextRoleSpec{.role = TextRole::PanelTitleSmall, .family = kDisplay, .size = 18, .weight = 600},
    TextRoleSpec{.role = TextRole::PanelTitleMedium, .family = kDisplay, .size = 20, .weight = 600},
    TextRoleSpec{.role = TextRole::PanelTitleLarge, .family = kDisplay, .size = 22, .weight = 600},
    TextRoleSpec{.role = TextRole::PageTitle,
                 .family = kDisplay,
                 .size = 22,
                 .weight = 600,
                 .spacing = -0.2},
    TextRoleSpec{.role = TextRole::PlaceholderTitle, .family = kDisplay, .size = 22, .weight = 700},

    TextRoleSpec{.role = TextRole::CopySmall, .family = kUi, .size = 12, .weight = 400},
    TextRoleSpec{.role = TextRole::CopyMedium, .family = kUi, .size = 13, .weight = 400},
    TextRoleSpec{.role = TextRole::CopyLarge, .family = kUi, .size = 14, .weight = 400},
    TextRoleSpec{.role = TextRole::ItemMedium, .family = kUi, .size = 13, .weight = 500},
    TextRoleSpec{.role = TextRole::ItemLarge, .family = kUi, .size = 15, .weight = 500},
    TextRoleSpec{.role = TextRole::ItemMediumStrong, .family = kUi, .size = 13, .weight = 600},
    TextRoleSpec{.role = TextRole::ItemLargeStrong, .family = kUi, .size = 16, .weight = 600},
    TextRoleSpec{.role = TextRole::PriceMedium, .family = kUi, .size = 14, .weight = 700},
    TextRoleSpec{.role = TextRole::PriceLarge, .family = kUi, .size = 16, .weight = 700},
    TextRoleSpec{
        .role = TextRole::BarTitle, .family = kUi, .size = 11, .weight = 600, .spacing = 1.8},

    TextRoleSpec{.role = TextRole::CodeXSmall, .family = kMono, .size = 10, .weight = 400},
    TextRoleSpec{.role = TextRole::CodeXSmallTracked,
                 .family = kMono,
                 .size = 10,
                 .weight = 400,
                 .spacing = 0.8},
    TextRoleSpec{.role = TextRole::CodeSmall, .family = kMono, .size = 11, .weight = 400},
    TextRoleSpec{.role = TextRole::CodeMedium, .family = kMono, .size = 12, .weight = 400},
    TextRoleSpec{.role = TextRole::CodeMediumEmphasis, .family = kMono, .size = 12, .weight = 500},
    TextRoleSpec{.role = TextRole::CodeLarge, .family = kMono, .size = 13, .weight = 400},

    TextRoleSpec{
        .role = TextRole::CapsLabel, .family = kMono, .size = 10, .weight = 600, .spacing = 1.2},
    TextRoleSpec{.role = TextRole::CodeSmallStrong, .family = kMono, .size = 11, .weight = 600},
    TextRoleSpec{.role = TextRole::ReferenceSmall,
                 .family = kMono,
                 .size = 12,
                 .weight = 600,
                 .spacing = 0.3},
    TextRoleSpec{.role = TextRole::CodeLargeStrong, .family = kMono, .size = 13, .weight = 600},

    TextRoleSpec{.role = TextRole::FigureSmall, .family = kMono, .size = 12, .weight = 700},
    TextRoleSpec{.role = TextRole::FigureMedium, .family = kMono, .size = 13, .weight = 700},
    TextRoleSpec{.role = TextRole::FigureLarge, .family = kMono, .size = 15, .weight = 700},
    TextRoleSpec{.role = TextRole::FigureXLarge, .family = kMono, .size = 18, .weight = 700},
    TextRoleSpec{.role = TextRole::FigureXXLarge, .family = kMono, .size = 20, .weight = 700},
    TextRoleSpec{.role = TextRole::FigureHuge, .family = kMono, .size = 22, .weight = 700},
    TextRoleSpec{.role = TextRole::CardTitle, .family = kMono, .size = 14, .weight = 700},
    TextRoleSpec{
        .role = TextRole::CodeTracked, .family = kMono, .size = 12, .weight = 700, .spacing = 0.6},
    TextRoleSpec{.role = TextRole::ReferenceMedium,
                 .family = kMono,
                 .size = 12,
                 .weight = 700,
                 .spacing = 0.8},
    TextRoleSpec{.role = TextRole::ReferenceLarge,
                 .family = kMono,
                 .size = 18,
                 .weight = 700,
                 .spacing = 0.4},
    TextRoleSpec{
        .role = TextRole::BrandMark, .family = kMono, .size = 13, .weight = 700, .spacing = 1.5},
    TextRoleSpec{.role = TextRole::ProfileName, .family = kMono, .size = 15, .weight = 700},
    TextRoleSpec{.role = TextRole::Monogram, .family = kMono, .size = 22, .weight = 800},
};

// Compares the role named in each row with the row's index. A swapped or repeated row, or one left
// out before the end, stops the build instead of giving a role another one's look.
constexpr bool textRolesInOrder() {
    for (std::size_t i = 0; i < kTextRoles.size(); ++i)
        if (std::size_t(kTextRoles[i].role) != i) return false;
    return true;
}
static_assert(textRolesInOrder(), "kTextRoles must list every TextRole once, in enum order");
// The order check cannot notice rows missing at the end: without Monogram's row the others still
// match their indexes. The length must therefore be the last value plus one.
static_assert(kTextRoles.size() == std::size_t(TextRole::Monogram) + 1);

constexpr const TextRoleSpec &textRoleSpec(TextRole role) {
    // Plain indexing, valid for named enumerators only: BodyLarge has the value 9 and reads the
    // tenth row. The reference stays valid for the whole run.
    return kTextRoles[std::size_t(role)];
}

// The font of a role in its slot's current family.
QFont textFont(TextRole role);

// Holds a font and colour already resolved, so it must be built again after a change of palette or
// family.
struct TextStyle {
    QFont font;
    QColor color;
    // QFont carries no line height, so it travels beside the font and whoever lays out the text
    // has to apply it.
    qreal lineHeight = 0; // multiple of the size; 0 means the family's own
};

// A role's font in the given family with the role's own colour from the palette.
TextStyle textStyle(TextRole role, const QString &family, const TerminalPalette &palette);

// A font in pixels with the weight and absolute letter spacing the kit's tables give.
QFont kitFont(const QString &family, qreal pixelSize, int weight, qreal letterSpacing = 0);

} // namespace orvo
