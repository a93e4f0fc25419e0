/*
 * Measures and paints the count pill; both go through navBadgeText, so the width a caller reserves
 * matches the pill drawn, provided both calls get the same font and count.
 */
#include "widgets/nav_badge.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_font.h"

#include <QPainter>

#include <algorithm>

namespace orvo {

QString navBadgeText(int count) {
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

qreal navBadgeWidth(int count, const KitFont &font) {
    // The width never falls below the height, so a narrow number gives a circle: a 6 px digit
    // needs 6 + 9 = 15 and gets 16.
    return std::max(kNavBadge.height, font.width(navBadgeText(count)) + 2 * kNavBadge.padding);
}

void paintNavBadge(QPainter &painter, qreal left, qreal middleY, int count, const KitFont &font,
                   const TerminalStyle &style) {
    if (count <= 0) return;
    const QRectF pill(left, middleY - kNavBadge.height / 2, navBadgeWidth(count, font),
                      kNavBadge.height);
    // The caller's pen, brush, font and hints come back at restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(style.accent().color));
    painter.drawRoundedRect(pill, kNavBadge.height / 2, kNavBadge.height / 2);
    painter.setFont(font.font());
    painter.setPen(QColor::fromRgba(style.accent().onAccent));
    painter.drawText(pill, Qt::AlignCenter, navBadgeText(count));
    painter.restore();
}

} // namespace orvo
