#include "config/text_styles.h"

#include <array>

namespace orvo {
namespace {

enum class Tone { Text, Dim };

struct ScaleEntry {
    qreal size;
    int weight;
    qreal spacing;
    qreal lineHeight;
    Tone tone;
};

// In TextRole order.
constexpr std::array<ScaleEntry, 15> kScale{{
    {56, 500, -1.6, 1.05, Tone::Text},
    {40, 500, -0.8, 1.05, Tone::Text},
    {32, 500, -0.64, 0, Tone::Text},
    {28, 600, -0.28, 0, Tone::Text},
    {22, 600, -0.22, 0, Tone::Text},
    {18, 500, 0, 0, Tone::Text},
    {14, 700, 2.24, 0, Tone::Text},
    {12, 600, 1.8, 0, Tone::Text},
    {11, 600, 1.65, 0, Tone::Text},
    {15, 400, 0.07, 1.45, Tone::Text},
    {13, 400, 0.065, 1.45, Tone::Text},
    {11, 400, 0, 1.4, Tone::Dim},
    {11, 600, 1.32, 0, Tone::Text},
    {10, 500, 1.2, 0, Tone::Dim},
    {9, 500, 1.08, 0, Tone::Dim},
}};

} // namespace

QFont kitFont(const QString &family, qreal pixelSize, int weight, qreal letterSpacing) {
    QFont font(family);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextStyle textStyle(TextRole role, const QString &family, const TerminalPalette &palette) {
    const ScaleEntry &entry = kScale.at(std::size_t(role));
    return TextStyle{kitFont(family, entry.size, entry.weight, entry.spacing),
                     QColor::fromRgba(entry.tone == Tone::Text ? palette.text : palette.textDim),
                     entry.lineHeight};
}

} // namespace orvo
