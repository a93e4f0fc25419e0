/*
 * Paints a push button in three variants and keeps its enabled state, spinner, fill fade and glow
 * in agreement. Changes of action or loading go through _sync(), which sets the enabled state
 * first and then brings the rest in line; a change of enabled state from elsewhere arrives through
 * changeEvent() and touches only the look. The row of icons and label is measured in sizeHint()
 * and again in paintEvent(), so the two have to change together.
 */
#include "widgets/terminal/terminal_button.h"

#include "config/terminal_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/glow_effect.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/motion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvo {
namespace {

const kit::ButtonSizeStyle &styleFor(TerminalButtonSize size) {
    switch (size) {
    case TerminalButtonSize::Sm:
        return kit::kButtonSm;
    case TerminalButtonSize::Lg:
        return kit::kButtonLg;
    // Medium leaves the switch and shares the final return, which also gives a value outside the
    // enumeration a usable style.
    case TerminalButtonSize::Md:
        break;
    }
    return kit::kButtonMd;
}

// The button's frame: its fill and its 1 px border follow this path.
QPainterPath framePath(const QRectF &box) {
    return kit::framePath(box, kit::kFrame);
}

constexpr int kSpinMs = 900;

} // namespace

TerminalButton::TerminalButton(const QString &label, TerminalButtonVariant variant,
                               TerminalButtonSize size, QWidget *parent)
    : KitButton(parent)
    , _variant(variant)
    , _st(styleFor(size))
    , _font(FontSlot::Mono, _st.fontSize, 600, 0.06 * _st.fontSize)
    , _fillAnimation(new Animation(this,
                                   [this] {
                                       // The glow's shape depends on how opaque the fill is, so it
                                       // is checked at each step of the fade and not just at the
                                       // end.
                                       _syncGlow();
                                       update();
                                   }))
    , _ripple(this, kit::kButtonRipple)
    , _spinner(new Animation(this, [this] { update(); })) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    kit::enableKeyboard(this, kit::kRadius);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    _spinner->setLooping(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The action is looked up at click time, so setOnPressed() can replace it without a new
        // connection. Calling an empty std::function would throw, hence the test.
        if (_onPressed && !_loading) _onPressed();
    });
    _sync();
    // With no action yet, _sync() has disabled the button and begun a fade from 0 to 0.5. The jump
    // ends that fade, so a new button does not appear by fading in.
    _fillAnimation->jumpTo(0.5);
}

void TerminalButton::setLabel(const QString &label) {
    setText(label);
    updateGeometry();
    update();
}

// An empty function takes the action away and so disables the button.
void TerminalButton::setOnPressed(std::function<void()> onPressed) {
    _onPressed = std::move(onPressed);
    _sync();
}

void TerminalButton::setLoading(bool loading) {
    // Without this, a repeated call with true would throw the running spinner back to 0 degrees.
    if (_loading == loading) return;
    _loading = loading;
    _sync();
}

void TerminalButton::setLeadingIcon(const QString &name) {
    _leading = name;
    updateGeometry();
    update();
}

void TerminalButton::setTrailingIcon(const QString &name) {
    _trailing = name;
    updateGeometry();
    update();
}

void TerminalButton::setFullWidth(bool fullWidth) {
    _fullWidth = fullWidth;
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateGeometry();
}

void TerminalButton::_sync() {
    // A running button keeps its action for later but is disabled meanwhile.
    setEnabled(_onPressed && !_loading);
    // setEnabled() leads here through changeEvent() only when the state really changes; the direct
    // call covers the rest. Coming twice does no harm, since the fade continues from its current
    // value.
    _syncEnabledLook();
    // A linear turn ending at 360 joins its own start at 0, so the loop shows no jump. An easing
    // curve would slow down once per turn.
    if (_loading)
        _spinner->start(0, 360, kSpinMs, QEasingCurve::Linear);
    else
        _spinner->jumpTo(0);
    _syncGlow();
    updateGeometry();
    update();
}

// However it was disabled (no action, running, or switched off by its screen or a parent), a
// disabled button looks it: the fill at half its opacity and no hand cursor.
void TerminalButton::_syncEnabledLook() {
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Runs from the present opacity: a button disabled at 0.8 on its way up fades from 0.8 down to
    // 0.5.
    _fillAnimation->animateTo(isEnabled() ? 1.0 : 0.5, kit::kFillAnimationMs);
}

void TerminalButton::changeEvent(QEvent *event) {
    KitButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) _syncEnabledLook();
}

void TerminalButton::restyle() {
    // The other colours are read while painting, but the glow is handed its colour and needs it
    // again after a theme change.
    _syncGlow();
}

void TerminalButton::_syncGlow() {
    if (_variant != TerminalButtonVariant::Primary) return;
    // The widget owns its effect, so it is looked up here instead of being kept in a member. The
    // first call creates it and later calls reuse it.
    auto *glow = qobject_cast<GlowEffect *>(graphicsEffect());
    if (!glow) {
        // Under an opaque fill only the frame counts: its fill and its border.
        glow = new GlowEffect(
            kit::kButtonGlowBlur,
            [](QPainter &p, const QRectF &box) {
                p.setRenderHint(QPainter::Antialiasing);
                const QPainterPath shape = framePath(box);
                p.fillPath(shape, Qt::black);
                p.setPen(QPen(Qt::black, kit::kBorder));
                p.drawPath(shape);
            },
            this);
        setGraphicsEffect(glow);
    }
    QColor color = QColor::fromRgba(TerminalStyle::of(this).accent().color);
    color.setAlphaF(kit::kButtonGlowAlpha);
    glow->setColor(color);
    // A translucent fill (a disabled button, or one fading) lets the label and icons count too.
    const bool opaque = _fill().alphaF() * _fillAnimation->value() >= 1;
    glow->setShapeKey(opaque ? QStringLiteral("frame") : QString());
}

QColor TerminalButton::_fill() const {
    const auto &style = TerminalStyle::of(this);
    switch (_variant) {
    case TerminalButtonVariant::Primary:
        return QColor::fromRgba(style.accent().color);
    case TerminalButtonVariant::Secondary:
        return QColor::fromRgba(style.palette().surface);
    case TerminalButtonVariant::Ghost:
        break;
    }
    // Alpha 0 stays 0 whatever the fade multiplies it by, so a ghost button shows no fill in
    // either state.
    return Qt::transparent;
}

QColor TerminalButton::_foreground() const {
    const auto &style = TerminalStyle::of(this);
    // The enabled state plays no part here: disabling fades the fill and leaves the label at full
    // strength.
    return QColor::fromRgba(_variant == TerminalButtonVariant::Primary ? style.accent().onAccent
                                                                       : style.palette().text);
}

QColor TerminalButton::_border() const {
    const auto &style = TerminalStyle::of(this);
    switch (_variant) {
    case TerminalButtonVariant::Primary:
        return QColor::fromRgba(style.accent().color);
    case TerminalButtonVariant::Secondary:
        return QColor::fromRgba(style.palette().lineStrong);
    case TerminalButtonVariant::Ghost:
        break;
    }
    return Qt::transparent;
}

QSize TerminalButton::sizeHint() const {
    const int icon = _st.fontSize + 2;
    // Measured in upper case because that is how paintEvent() draws it. At medium size, a label 50
    // wide with one icon needs 50 + 14 + 8 = 72, and 100 with the padding.
    qreal content = _font.width(text().toUpper());
    if (!_leading.isEmpty()) content += icon + kit::kButtonGap;
    if (!_trailing.isEmpty()) content += icon + kit::kButtonGap;
    // The label still counts while loading, so the button keeps its width when the spinner takes
    // over; only content narrower than the spinner is widened.
    if (_loading) content = qMax(content, qreal(_st.fontSize));
    const int height = qMax(_st.minHeight, 2 * _st.paddingV + _st.fontSize);
    return {int(std::ceil(content)) + 2 * _st.paddingH, height};
}

QSize TerminalButton::minimumSizeHint() const {
    // Leaves room for the padding and one square of the font size, 40 at medium, so the spinner
    // still fits while a label is cut short.
    return {2 * _st.paddingH + _st.fontSize, sizeHint().height()};
}

void TerminalButton::mousePressEvent(QMouseEvent *event) {
    _ripple.start(event->position());
    KitButton::mousePressEvent(event);
}

void TerminalButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = framePath(QRectF(rect()));

    QColor fill = _fill();
    fill.setAlphaF(fill.alphaF() * _fillAnimation->value());
    p.fillPath(shape, fill);
    p.setPen(QPen(_border(), kit::kBorder));
    // The painter has no brush yet, so this draws the outline alone and leaves the translucent
    // fill as it is.
    p.drawPath(shape);

    const QColor fg = _foreground();
    // Painted over the fill but under the label and icons, so the wave does not tint them.
    _ripple.paint(p, shape, fg);

    const QRectF content = QRectF(rect()).adjusted(_st.paddingH, 0, -_st.paddingH, 0);
    if (_loading) {
        const qreal side = _st.fontSize;
        const QRectF box(content.center().x() - side / 2, content.center().y() - side / 2, side,
                         side);
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // QPainter takes sixteenths of a degree, counted anticlockwise, so the minus sign makes
        // the spinner turn clockwise: 90 degrees becomes -1440. The arc covers 270 degrees, and
        // the inset of 1 keeps half of the 2 px pen inside the box.
        p.drawArc(box.adjusted(1, 1, -1, -1), int(-_spinner->value() * 16), 270 * 16);
        // The spinner stands in for the whole row, icons included.
        return;
    }

    const int icon = _st.fontSize + 2;
    const QString label = text().toUpper();
    qreal iconsWidth = 0;
    if (!_leading.isEmpty()) iconsWidth += icon + kit::kButtonGap;
    if (!_trailing.isEmpty()) iconsWidth += icon + kit::kButtonGap;
    const QFontMetricsF &fm = _font.metrics();
    const QString shown =
        fm.elidedText(label, Qt::ElideRight, qMax(0.0, content.width() - iconsWidth));
    // Measured after the label was shortened, so what is really shown is centred.
    const qreal rowWidth = iconsWidth + fm.horizontalAdvance(shown);
    qreal x = content.center().x() - rowWidth / 2;
    const qreal cy = content.center().y();
    if (!_leading.isEmpty()) {
        MaterialIcon::paint(p, QRectF(x, cy - icon / 2.0, icon, icon), _leading, fg);
        x += icon + kit::kButtonGap;
    }
    p.setFont(_font.font());
    p.setPen(fg);
    const qreal textWidth = fm.horizontalAdvance(shown);
    // The rectangle is twice the font size high around the centre line and has one spare pixel of
    // width, so rounding does not cut off the last letter.
    p.drawText(QRectF(x, cy - _st.fontSize, textWidth + 1, 2.0 * _st.fontSize),
               Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Moves on by the text width without the spare pixel, which keeps the gap to the trailing icon
    // equal to the leading one.
    x += textWidth;
    if (!_trailing.isEmpty())
        MaterialIcon::paint(p, QRectF(x + kit::kButtonGap, cy - icon / 2.0, icon, icon), _trailing,
                            fg);
}

} // namespace orvo
