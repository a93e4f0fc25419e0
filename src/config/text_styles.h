#pragma once

#include "config/terminal_palette.h"

#include <QColor>
#include <QFont>

namespace orvo {

enum class TextRole {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};

struct TextStyle {
    QFont font;
    QColor color;
    qreal lineHeight = 0; // multiple of the size; 0 means the family's own
};

// One entry of the type scale in the given family and palette.
TextStyle textStyle(TextRole role, const QString &family, const TerminalPalette &palette);

// A font in pixels with the weight and absolute letter spacing the kit's tables give.
QFont kitFont(const QString &family, qreal pixelSize, int weight, qreal letterSpacing = 0);

} // namespace orvo
