/*
 * Small painted pieces for the side bar that look up their colours in the terminal style on each
 * paint. Their setters store the text and request a repaint without changing the geometry. The
 * brand row and the single square share one helper for the rounded box and its centred character.
 * Labels too wide for their space end in an ellipsis, and the brand label tries smaller sizes
 * first.
 */
#include "widgets/sidebar_parts.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {

namespace {

constexpr int kBadge = 28;
constexpr int kBrandGap = 10;
constexpr qreal kBrandSize = 14;
constexpr qreal kBrandMinSize = 8;
constexpr qreal kSquareRadius = 4;
constexpr int kLinkIcon = 14;

// The pen is off while the box is filled, so it gets no outline, and is then set to the ink
// because text is drawn with the pen. The painter keeps the changed font, pen and brush, so a
// caller that goes on drawing sets its own.
void paintSquare(QPainter &p, const QRectF &box, QColor fill, QColor ink, const QString &text) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, kSquareRadius, kSquareRadius);
    const KitFont font(TextRole::FigureMedium);
    p.setFont(font.font());
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

BrandRow::BrandRow(QWidget *parent)
    : KitWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BrandRow::setLabel(const QString &label, const QString &initial) {
    _label = label;
    _initial = initial;
    update();
}

QSize BrandRow::sizeHint() const {
    return {180, kBadge};
}

void BrandRow::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    QPainter p(this);
    // Centres the square when the row is taller than it: a height of 40 puts it at y 6.
    paintSquare(p, QRectF(0, (height() - kBadge) / 2.0, kBadge, kBadge),
                QColor::fromRgba(style.accent().color), QColor::fromRgba(style.accent().onAccent),
                _initial);
    const qreal left = kBadge + kBrandGap;
    const qreal room = width() - left;
    // Shrink to fit, as long as the text stays legible; past that it is cut.
    qreal size = kBrandSize;
    // Tries 14, 13.5, 13 and so on, measuring the label anew each time, and stops at the first
    // size that fits. At 8 it stops whatever the width, after at most 12 steps.
    while (size > kBrandMinSize && KitFont(FontSlot::Display, size, 700, 0).width(_label) > room)
        size -= 0.5;
    const KitFont font(FontSlot::Display, size, 700, 0);
    p.setFont(font.font());
    p.setPen(QColor::fromRgba(style.palette().text));
    p.drawText(QRectF(left, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
               font.metrics().elidedText(_label, Qt::ElideRight, room));
}

SquareInitial::SquareInitial(QWidget *parent)
    : KitWidget(parent) {
    setFixedSize(kBadge, kBadge);
}

void SquareInitial::setInitial(const QString &initial) {
    _initial = initial;
    update();
}

void SquareInitial::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    paintSquare(p, QRectF(rect()), QColor::fromRgba(pal.surfaceRaised), QColor::fromRgba(pal.text),
                _initial);
}

ElidedText::ElidedText(QWidget *parent)
    : KitWidget(parent)
    , _font(TextRole::ItemMedium) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedText::setText(const QString &text) {
    _text = text;
    // The tooltip carries the full text, which the painted line may have cut.
    setToolTip(text);
    update();
}

QSize ElidedText::sizeHint() const {
    // The height is rounded up so that a fractional line height is not clipped.
    return {100, qCeil(_font.metrics().height())};
}

void ElidedText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(_font.font());
    p.setPen(QColor::fromRgba(TerminalStyle::of(this).palette().text));
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
               _font.metrics().elidedText(_text, Qt::ElideRight, width()));
}

TextLink::TextLink(const QString &icon, QWidget *parent)
    : KitButton(parent)
    , _icon(icon)
    , _font(FontSlot::Ui, 11, 500, 0) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the widget when the pointer enters or leaves; the underMouse() test in
    // paintEvent relies on that, as there is no enter or leave handler here.
    setAttribute(Qt::WA_Hover);
    kit::enableKeyboard(this, 4);
}

QSize TextLink::sizeHint() const {
    // The 6 is the gap between icon and text and must match the one in paintEvent. A text 60.3
    // wide asks for 14 + 6 + 61 = 81, rounded up so that it is not cut.
    return {kLinkIcon + 6 + qCeil(_font.width(text())), qMax(kLinkIcon, 20)};
}

void TextLink::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    const QColor ink = QColor::fromRgba(underMouse() ? pal.text : pal.textDim);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIcon::paint(p, QRectF(0, (height() - kLinkIcon) / 2.0, kLinkIcon, kLinkIcon), _icon,
                        ink);
    p.setFont(_font.font());
    p.setPen(ink);
    const QRectF box(kLinkIcon + 6, 0, width() - kLinkIcon - 6, height());
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
               _font.metrics().elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace orvo
