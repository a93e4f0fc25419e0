/*
 * Paints the delete button by hand and keeps a child spinner over the icon's place. _leadRect
 * computes that place for both the painting and the spinner, so icon and ring share one centre.
 * setBusy only swaps icon for ring; blocking clicks is left to the caller through setEnabled,
 * which also selects the dimmed colours.
 */
#include "screens/erase_account/erase_button.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/erase_account/erase_style.h"
#include "widgets/spinner.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvo {
namespace {

constexpr int kHeight = 48;
constexpr qreal kRadius = 4;
constexpr int kIcon = 18;
constexpr int kRing = 16;
constexpr int kGap = 8;
constexpr qreal kDisabledFill = 0.30;
constexpr QRgb kDisabledText = 0xB3FFFFFF; // white at 70 %

QFont labelFont() {
    return textFont(TextRole::FigureMedium);
}

} // namespace

EraseButton::EraseButton(QWidget *parent)
    : KitButton(parent)
    , _spinner(new Spinner(kRing, 2, this)) {
    _spinner->setColor(QColor(Qt::white));
    _spinner->hide();
    setCursor(Qt::PointingHandCursor);
    kit::enableKeyboard(this, 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EraseButton::setBusy(bool busy) {
    _busy = busy;
    _spinner->setVisible(busy);
    update();
}

// The text width is rounded up so that the label is not cut: 130.2 becomes 131, and with icon, gap
// and 36 of side room the hint is 193.
QSize EraseButton::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + kIcon + kGap + 36, kHeight};
}

// Centres icon, gap and label as one block. In a width of 400 with a label of 126 the block is 152
// wide and starts at 124. When the block is too wide, the left edge stops at 12 and the label runs
// out on the right.
QRectF EraseButton::_leadRect() const {
    const QFontMetricsF metrics(labelFont());
    const qreal total = kIcon + kGap + metrics.horizontalAdvance(text());
    const qreal left = std::max<qreal>(12, (width() - total) / 2);
    return {left, (height() - kIcon) / 2.0, qreal(kIcon), qreal(kIcon)};
}

void EraseButton::resizeEvent(QResizeEvent *event) {
    KitButton::resizeEvent(event);
    const QPointF centre = _leadRect().center();
    // The ring is smaller than the icon, so it is placed by centre: an icon centred on (133, 24)
    // puts it at (125, 16).
    _spinner->move(int(centre.x() - kRing / 2.0), int(centre.y() - kRing / 2.0));
}

void EraseButton::paintEvent(QPaintEvent *) {
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled
                         ? QColor::fromRgba(kEraseColours.button)
                         : kit::tinted(QColor::fromRgba(kEraseColours.buttonOff), kDisabledFill));
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    const QColor foreground = enabled ? QColor(Qt::white) : QColor::fromRgba(kDisabledText);
    const QRectF lead = _leadRect();
    if (!_busy) MaterialIcon::paint(painter, lead, QStringLiteral("delete_forever"), foreground);
    painter.setFont(labelFont());
    painter.setPen(foreground);
    // Starts after the icon's slot even while the icon is not drawn, so the label does not jump
    // when busy changes.
    const QRectF textBox(lead.right() + kGap, 0, width() - lead.right() - kGap, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace orvo
