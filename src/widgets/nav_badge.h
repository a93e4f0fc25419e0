#pragma once

#include "config/text_styles.h"

#include <QPointF>
#include <QString>

class QPainter;

namespace orvo {

class KitFont;
class TerminalStyle;

// The count on a navigation item: a small accent pill with the number in the accent's text
// colour, "9+" above nine.
struct NavBadgeStyle {
    qreal height;
    qreal padding; // either side of the number
    TextRole text;
};

inline constexpr NavBadgeStyle kNavBadge{
    .height = 16,
    .padding = 4.5,
    .text = TextRole::CodeSmallStrong,
};

QString navBadgeText(int count);
// The pill's width for `count` in `font` (kNavBadge.text).
qreal navBadgeWidth(int count, const KitFont &font);
// Paints the pill with its left edge at `left` and its middle at `middleY`; nothing for zero.
void paintNavBadge(QPainter &painter, qreal left, qreal middleY, int count, const KitFont &font,
                   const TerminalStyle &style);

} // namespace orvo
