/*
 * Turns role specs into fonts and styles. textFont() reads the family from the role's slot at call
 * time, textStyle() takes it from the caller, and both build the font through kitFont().
 */
#include "config/text_styles.h"

namespace orvo {

QFont kitFont(const QString &family, qreal pixelSize, int weight, qreal letterSpacing) {
    QFont font(family);
    // Qt takes whole pixel sizes above zero: 12.4 gives 12, and 0 gives 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont textFont(TextRole role) {
    const TextRoleSpec &spec = textRoleSpec(role);
    return kitFont(spec.family(), spec.size, spec.weight, spec.spacing);
}

TextStyle textStyle(TextRole role, const QString &family, const TerminalPalette &palette) {
    const TextRoleSpec &spec = textRoleSpec(role);
    return TextStyle{kitFont(family, spec.size, spec.weight, spec.spacing),
                     QColor::fromRgba(spec.tone == TextTone::Text ? palette.text : palette.textDim),
                     spec.lineHeight};
}

} // namespace orvo
