/*
 * Paints a checkable line of text with a track and knob at its right edge. The checked state lives
 * in the base button and is read at paint time, where it decides the colours and the side of the
 * knob. _textRect gives the text's room for both measuring and drawing, so the height found for a
 * width fits the wrapping that is painted.
 */
#include "widgets/terminal/terminal_switch.h"

#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"

#include <QPainter>

#include <cmath>

namespace orvo {
namespace {

// Shared by heightForWidth and paintEvent; different flags in one of them would make the measured
// height wrong.
constexpr int kTextFlags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;
constexpr const TerminalSwitch::Style &kS = TerminalSwitch::kStyle;

} // namespace

TerminalSwitch::TerminalSwitch(QWidget *parent)
    : KitButton(parent)
    , _font(kS.text) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    kit::enableKeyboard(this, kS.trackHeight / 2.0);
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

QRectF TerminalSwitch::_textRect(int width, int height) const {
    // A width of 200 leaves 200 - 34 - 12 = 154 for the text. Below 46 the room is held at zero
    // instead of going negative.
    return {0, 0, qMax(0.0, qreal(width - kS.trackWidth - kS.gap)), qreal(height)};
}

int TerminalSwitch::heightForWidth(int width) const {
    // The 10000 is just a generous height to wrap in; the height actually used is what counts.
    const QRectF room = _textRect(width, 10000);
    const QRectF used = _font.metrics().boundingRect(room, kTextFlags, text());
    // Text 40 high gives 48, while text up to 24 high gets the minimum of 32.
    return qMax(kS.minHeight, int(std::ceil(used.height())) + 8);
}

QSize TerminalSwitch::sizeHint() const {
    const int width = int(std::ceil(_font.width(text()))) + kS.gap + kS.trackWidth;
    return {width, heightForWidth(width)};
}

QSize TerminalSwitch::minimumSizeHint() const {
    return {kS.trackWidth + kS.gap + 80, kS.minHeight};
}

void TerminalSwitch::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();
    const QColor accent = QColor::fromRgba(style.accent().color);
    const bool on = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(_font.font());
    painter.setPen(TerminalPalette::c(palette.text));
    painter.drawText(_textRect(width(), height()), kTextFlags, text());

    // Inset by half a pixel on each side, so the one pixel outline falls on whole pixels and stays
    // inside the widget. The track becomes 33 by 17.
    const QRectF track(width() - kS.trackWidth + 0.5, (height() - kS.trackHeight) / 2.0 + 0.5,
                       kS.trackWidth - 1, kS.trackHeight - 1);
    const qreal round = track.height() / 2.0;
    painter.setPen(QPen(on ? accent : TerminalPalette::c(palette.lineStrong), 1));
    painter.setBrush(on ? accent : TerminalPalette::c(palette.surface));
    painter.drawRoundedRect(track, round, round);

    // The margin is (17 - 12) / 2 = 2.5 on all sides, so the knob starts 2.5 from the track's left
    // when off and 18.5 when on.
    const qreal margin = (track.height() - kS.knob) / 2.0;
    const qreal left = on ? track.right() - margin - kS.knob : track.left() + margin;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor::fromRgba(style.accent().onAccent)
                        : TerminalPalette::c(palette.textMuted));
    painter.drawEllipse(QRectF(left, track.center().y() - kS.knob / 2.0, kS.knob, kS.knob));
}

} // namespace orvo
