/*
 * Paints a selectable gateway card by hand: icon tile, label, limits line and radio mark are drawn
 * in paintEvent(), while the provider pill is a child widget placed in resizeEvent(). Size hints,
 * text area and pill position share the same constants, and _trailingWidth() reserves the room at
 * the right edge. A mouse tap or keyboard activation calls _onTap and leaves _selected alone. The
 * selection changes through setSelected(), so the owner decides which card is marked.
 */
#include "screens/deposit/panels/gateway_radio_card.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/deposit/panels/limits_text.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_pill.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvo {
namespace {

constexpr int kPadding = 14;
constexpr int kTile = 36;
constexpr kit::IconTileStyle kTileStyle{.frame = {.radius = 4}, .icon = 18};
constexpr int kTileGap = 12;
constexpr int kLineGap = 2;
constexpr int kGap = 8;
constexpr int kRadio = 16;
// Inset of the inner dot from the selected mark's edge: 16 - 2 * 5 leaves a dot 6 px across.
constexpr qreal kRadioRing = 5;
constexpr qreal kRadioIdleRing = 1.5;
constexpr qreal kSelectedBorder = 2;
constexpr int kPillFontSize = 9;

// Built on the first call and then kept, so no font is made during static initialisation, before
// the application object exists.
const KitFont &labelFont() {
    static const KitFont font(TextRole::CodeLargeStrong);
    return font;
}

const KitFont &limitsFont() {
    static const KitFont font(TextRole::CodeXSmallTracked);
    return font;
}

} // namespace

GatewayRadioCard::GatewayRadioCard(GatewayItem gateway, bool selected, QString limitsTemplate,
                                   std::function<void()> onTap, QWidget *parent)
    : KitWidget(parent)
    , _gateway(std::move(gateway))
    , _selected(selected)
    , _limitsTemplate(std::move(limitsTemplate))
    , _onTap(std::move(onTap))
    , _ripple(this, kit::kCardRipple) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_gateway.label());
    // The keyboard route ends in the same callback as a mouse tap, and an empty callback is
    // skipped on both routes.
    kit::enableKeyboard(
        this, QAccessible::RadioButton,
        [this] {
            if (_onTap) _onTap();
        },
        kit::kRadius);
    kit::setAccessibleChecked(this, _selected);
    // With an empty provider type _pill stays null, and the width calculations give its room to
    // the text.
    if (!_gateway.provider_type.isEmpty())
        _pill = new TerminalPill(_gateway.provider_type, TerminalPillVariant::Plain, kPillFontSize,
                                 kit::kPillDefault, this);
}

// Setting the current state again does nothing. On a change the accessible state is updated along
// with the flag, so assistive tools and the painted mark agree. A repaint is enough, since no size
// here depends on the selection.
void GatewayRadioCard::setSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    kit::setAccessibleChecked(this, _selected);
    update();
}

QString GatewayRadioCard::limitsText() const {
    return orvo::limitsText(_limitsTemplate, _gateway.min_amount, _gateway.max_amount);
}

// Suggests 120 px for the text, so without a pill the width is 28 + 36 + 12 + 120 + 24 = 220. The
// height follows the taller of the tile and the two text lines, rounded up so that a fractional
// font height is not cut off.
QSize GatewayRadioCard::sizeHint() const {
    const qreal text = labelFont().metrics().height() + kLineGap + limitsFont().metrics().height();
    return {kPadding * 2 + kTile + kTileGap + 120 + _trailingWidth(),
            kPadding * 2 + qMax(kTile, int(std::ceil(text)))};
}

// Reserves nothing for the text, which is elided when narrow: without a pill the minimum width is
// 28 + 36 + 12 + 24 = 100.
QSize GatewayRadioCard::minimumSizeHint() const {
    return {kPadding * 2 + kTile + kTileGap + _trailingWidth(), sizeHint().height()};
}

// Room right of the text, without the outer padding: 8 + 16 = 24 with no pill, or 8 + (50 + 8) +
// 16 = 82 with a pill 50 px wide.
int GatewayRadioCard::_trailingWidth() const {
    const int pill = _pill ? _pill->sizeHint().width() + kGap : 0;
    return kGap + pill + kRadio;
}

// In a card 300 px wide without a pill the text starts at 62 and is 300 - 14 - 24 - 62 = 200 wide.
// It ends at 262, one gap before the radio mark at 270.
QRectF GatewayRadioCard::_textRect() const {
    const qreal left = kPadding + kTile + kTileGap;
    return {left, qreal(kPadding), width() - kPadding - _trailingWidth() - left,
            qreal(height() - 2 * kPadding)};
}

// Counts back from the right edge past padding, radio mark and gap. A 50 px pill in a 300 px card
// lands at x = 212, one gap after the text area, which ends at 204. This must stay in step with
// _trailingWidth().
void GatewayRadioCard::resizeEvent(QResizeEvent *) {
    if (!_pill) return;
    const QSize pill = _pill->sizeHint();
    _pill->setGeometry(width() - kPadding - kRadio - kGap - pill.width(),
                       (height() - pill.height()) / 2, pill.width(), pill.height());
}

void GatewayRadioCard::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    _pressed = true;
    _ripple.start(event->position());
}

// A tap needs a press that began on this card and a release inside it, so dragging off before
// letting go cancels it. The flag is cleared before the callback, and no member is touched after
// the callback returns.
void GatewayRadioCard::mouseReleaseEvent(QMouseEvent *event) {
    const bool tapped = _pressed && rect().contains(event->position().toPoint());
    _pressed = false;
    if (tapped && _onTap) _onTap();
}

void GatewayRadioCard::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QColor accent = TerminalPalette::c(style.accent().color);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal border = _selected ? kSelectedBorder : kit::kBorder;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kit::kRadius, kit::kRadius);
    p.fillPath(shape, TerminalPalette::c(pal.surface));
    // Painted after the fill and before the frame and contents, so the ripple tints the surface
    // without covering them.
    _ripple.paint(p, shape, accent);
    // A stroke is centred on its path, so the path moves inward by half the border. The selected 2
    // px border is inset by 1 and its radius shrinks by 1, which keeps the outer edge on the
    // card's edge.
    kit::paintFrame(p, QRectF(rect()), Qt::NoBrush,
                    _selected ? accent : TerminalPalette::c(pal.line),
                    {.radius = kit::kRadius - border / 2, .border = border, .inset = border / 2});

    kit::paintIconTile(p, QRectF(kPadding, (height() - kTile) / 2.0, kTile, kTile),
                       QStringLiteral("account_balance_wallet"),
                       {.fill = TerminalPalette::c(pal.surfaceRaised),
                        .border = TerminalPalette::c(pal.line),
                        .icon = _selected ? AccentInk::on(style, pal.surfaceRaised, InkSize::Large)
                                          : TerminalPalette::c(pal.textDim)},
                       kTileStyle);

    const QRectF text = _textRect();
    const qreal labelHeight = labelFont().metrics().height();
    const qreal limitsHeight = limitsFont().metrics().height();
    // Centres both lines as one block. In an 84 px card the text area is 56 high; lines of 20 and
    // 14 with the 2 px gap take 36, so the block starts at 14 + 10 = 24.
    const qreal top = text.top() + (text.height() - labelHeight - kLineGap - limitsHeight) / 2;
    p.setFont(labelFont().font());
    p.setPen(TerminalPalette::c(pal.text));
    p.drawText(QRectF(text.left(), top, text.width(), labelHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               labelFont().metrics().elidedText(_gateway.label(), Qt::ElideRight, text.width()));
    p.setFont(limitsFont().font());
    p.setPen(TerminalPalette::c(pal.textMuted));
    p.drawText(QRectF(text.left(), top + labelHeight + kLineGap, text.width(), limitsHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               limitsFont().metrics().elidedText(limitsText(), Qt::ElideRight, text.width()));

    const QRectF radio(width() - kPadding - kRadio, (height() - kRadio) / 2.0, kRadio, kRadio);
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(radio);
        p.setBrush(TerminalPalette::c(style.accent().onAccent));
        p.drawEllipse(radio.adjusted(kRadioRing, kRadioRing, -kRadioRing, -kRadioRing));
    } else {
        // Half the pen width is taken off each side, so the idle ring keeps the same 16 px outer
        // size as the selected disc.
        const qreal half = kRadioIdleRing / 2;
        p.setPen(QPen(TerminalPalette::c(pal.lineStrong), kRadioIdleRing));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(radio.adjusted(half, half, -half, -half));
    }
    // The focus ring sits 3 px inside the edge, clear of the 2 px selected border, so focus and
    // selection can be seen together.
    if (hasFocus()) {
        QColor ring = accent;
        ring.setAlphaF(0.4);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kit::kRadius - 2,
                          kit::kRadius - 2);
    }
}

} // namespace orvo
