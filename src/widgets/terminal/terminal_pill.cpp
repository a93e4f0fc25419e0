/*
 * Draws a tag with rounded ends whose size follows its text and an optional leading visual. The
 * visual is either an icon painted by the pill or a child widget, and the child wins when both are
 * set. _leadingWidth gives the room it needs to both sizeHint and paintEvent, so the text starts
 * where the measured layout expects it. Setters that change the content call updateGeometry so the
 * parent layout asks for the new size.
 */
#include "widgets/terminal/terminal_pill.h"

#include "config/terminal_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvo {

// The style is kept by reference, so it must outlive the pill.
TerminalPill::TerminalPill(const QString &text, TerminalPillVariant variant, int fontSize,
                           const kit::PillStyle &style, QWidget *parent)
    : KitWidget(parent)
    , _text(text)
    , _variant(variant)
    , _fontSize(fontSize)
    , _st(style)
    , _font(FontSlot::Mono, fontSize, variant == TerminalPillVariant::Accent ? 600 : 500,
            0.08 * fontSize) {
    // Receives the text as given; capitals are used only for measuring and painting.
    kit::exposeText(this, _text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TerminalPill::setText(const QString &text) {
    _text = text;
    kit::exposeText(this, _text);
    updateGeometry();
    update();
}

void TerminalPill::setLeadingIcon(const QString &name) {
    _icon = name;
    updateGeometry();
    update();
}

void TerminalPill::setLeadingWidget(QWidget *visual) {
    // The pill owns the visual, so the previous one is deleted here. Passing null just removes it,
    // and an icon set earlier shows again.
    delete _leadingVisual;
    _leadingVisual = visual;
    if (visual) {
        visual->setParent(this);
        // setParent hides a widget, so it has to be shown again.
        visual->show();
    }
    updateGeometry();
}

// Includes the gap to the text, and is 0 with nothing in front. A font size of 10 with a gap of 4
// gives 10 + 2 + 4 = 16 for an icon. The icon side, font size plus 2, is repeated in sizeHint and
// paintEvent and must stay equal in all three.
int TerminalPill::_leadingWidth() const {
    if (_leadingVisual) return _leadingVisual->sizeHint().width() + _st.gap;
    if (!_icon.isEmpty()) return _fontSize + 2 + _st.gap;
    return 0;
}

// The taller of text line and visual sets the height. At font size 10 the line is 11 and an icon
// 12, so the content is 12 with an icon and 11 without, plus the padding above and below.
QSize TerminalPill::sizeHint() const {
    const int lineHeight = int(std::ceil(_fontSize * 1.1));
    const int iconHeight = _leadingVisual ? _leadingVisual->sizeHint().height() : _fontSize + 2;
    const int content =
        (_leadingVisual || !_icon.isEmpty()) ? qMax(lineHeight, iconHeight) : lineHeight;
    return {int(std::ceil(_font.width(_text.toUpper()))) + _leadingWidth() + 2 * _st.paddingH,
            content + 2 * _st.paddingV};
}

void TerminalPill::resizeEvent(QResizeEvent *) {
    if (!_leadingVisual) return;
    const QSize hint = _leadingVisual->sizeHint();
    // Centred vertically at its hinted size: a visual 6 high in a pill 20 high starts at 7.
    _leadingVisual->setGeometry(_st.paddingH, (height() - hint.height()) / 2, hint.width(),
                                hint.height());
}

void TerminalPill::paintEvent(QPaintEvent *) {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    QRgb fill = pal.surface;
    QRgb fg = pal.textDim;
    QColor border = QColor::fromRgba(pal.lineStrong);
    if (_variant == TerminalPillVariant::Accent) {
        fill = style.accent().color;
        fg = style.accent().onAccent;
        border = Qt::transparent;
    } else if (_variant == TerminalPillVariant::Solid) {
        fill = pal.text;
        fg = pal.bg;
        border = Qt::transparent;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Capped at half the frame's height, where the ends become half circles; a frame 20 high
    // allows at most 10.
    const qreal radius = qMin(kit::kPillRadius, kit::frameRect(rect(), kit::kFrame).height() / 2);
    kit::paintFrame(p, rect(), QColor::fromRgba(fill), border, {.radius = radius});

    qreal x = _st.paddingH;
    if (!_leadingVisual && !_icon.isEmpty()) {
        const int icon = _fontSize + 2;
        MaterialIcon::paint(p, QRectF(x, (height() - icon) / 2.0, icon, icon), _icon,
                            QColor::fromRgba(fg));
    }
    // Added for a child visual too, which paints itself but still pushes the text to the right.
    x += _leadingWidth();
    p.setFont(_font.font());
    p.setPen(QColor::fromRgba(fg));
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
               _text.toUpper());
}

} // namespace orvo
