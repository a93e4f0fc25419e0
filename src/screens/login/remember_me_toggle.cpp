/*
 * Draws a checkable button as a small box with its text to the right. The checked state and the
 * text live in the base class, and clicks need no code here. sizeHint and paintEvent share the
 * constants and the font, so a change to the geometry in one has to be matched in the other.
 */
#include "screens/login/remember_me_toggle.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

#include <cmath>

namespace orvo {
namespace {

constexpr int kBox = 16;
constexpr int kCheck = 12;
constexpr int kGap = 10;
constexpr qreal kRadius = 3;

} // namespace

RememberMeToggle::RememberMeToggle(QWidget *parent)
    : KitButton(parent)
    , _font(TextRole::CopyMedium) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    kit::enableKeyboard(this, 4);
}

// Widths are rounded up so that the last letter is not cut: text 80.2 px wide gives 16 + 10 + 81 =
// 107. A 20 px line gives a height of 28.
QSize RememberMeToggle::sizeHint() const {
    return QSize(kBox + kGap + int(std::ceil(_font.width(text()))),
                 std::max(kBox, int(std::ceil(_font.metrics().height()))) + 8);
}

void RememberMeToggle::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();
    const QColor accent = QColor::fromRgba(style.accent().color);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1 px outline on whole pixels: the rectangle runs from 0.5 to 15.5,
    // its stroke from 0 to 16.
    const QRectF box(0.5, (height() - kBox) / 2.0 + 0.5, kBox - 1, kBox - 1);
    if (isChecked()) {
        painter.setPen(QPen(accent, 1));
        painter.setBrush(accent);
    } else {
        painter.setPen(QPen(TerminalPalette::c(palette.lineStrong), 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, kRadius, kRadius);
    if (isChecked()) {
        // The inset is 2, of which the box already has 0.5, so 1.5 comes off each side and 15 px
        // become 12.
        const qreal inset = (kBox - kCheck) / 2.0;
        MaterialIcon::paint(painter,
                            box.adjusted(inset - 0.5, inset - 0.5, 0.5 - inset, 0.5 - inset),
                            QStringLiteral("check"), QColor::fromRgba(style.accent().onAccent));
    }
    painter.setFont(_font.font());
    painter.setPen(TerminalPalette::c(palette.text));
    painter.drawText(QRectF(kBox + kGap, 0, width() - kBox - kGap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace orvo
