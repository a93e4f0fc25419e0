/*
 * Paints one framed line: a key icon at the left, a copy icon at the right and, between them, the
 * text elided to the room that is left. The text is flattened once, in the constructor; the size
 * hints and the painting then work from the same text, font and kCodePreview measures, so a change
 * to the horizontal layout has to be made in both.
 */
#include "screens/orders/unlock_code_preview.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/orders/orders_style.h"
#include "utils/html_text.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {

UnlockCodePreview::UnlockCodePreview(const QString &code, QWidget *parent)
    : KitWidget(parent)
    , _text(flattenHtml(code))
    , _font(kCodePreview.text) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize UnlockCodePreview::sizeHint() const {
    // The taller of text and icon sets the line, rounded up so that a fractional font height is
    // not cut.
    const int line = qCeil(qMax<qreal>(_font.metrics().height(), kCodePreview.icon));
    return {2 * kCodePreview.paddingH + 2 * (kCodePreview.icon + kCodePreview.gap) +
                qCeil(_font.width(_text)),
            line + 2 * kCodePreview.paddingV};
}

QSize UnlockCodePreview::minimumSizeHint() const {
    // Leaves out the text's width: a layout may squeeze the text down to nothing, but the icons
    // keep their places.
    return {2 * kCodePreview.paddingH + 2 * (kCodePreview.icon + kCodePreview.gap),
            sizeHint().height()};
}

void UnlockCodePreview::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QColor accent = TerminalPalette::c(style.accent().color);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(p, rect(), TerminalPalette::c(pal.surfaceRaised),
                    kit::tinted(accent, kCodePreview.frameOpacity), kCodePreview.frame);

    const qreal top = (height() - kCodePreview.icon) / 2.0;
    MaterialIcon::paint(p, QRectF(kCodePreview.paddingH, top, kCodePreview.icon, kCodePreview.icon),
                        QStringLiteral("vpn_key"),
                        AccentInk::on(style, pal.surfaceRaised, InkSize::Large));
    const QRectF copy(width() - kCodePreview.paddingH - kCodePreview.icon, top, kCodePreview.icon,
                      kCodePreview.icon);
    MaterialIcon::paint(p, copy, QStringLiteral("content_copy"), TerminalPalette::c(pal.textMuted));

    const qreal left = kCodePreview.paddingH + kCodePreview.icon + kCodePreview.gap;
    // Goes negative when the widget is narrower than its minimum, hence the floor of 0 where the
    // text is elided.
    const qreal room = copy.left() - kCodePreview.gap - left;
    const QFontMetricsF &metrics = _font.metrics();
    p.setFont(_font.font());
    p.setPen(AccentInk::on(style, pal.surfaceRaised));
    const QString shown = metrics.elidedText(_text, Qt::ElideRight, qMax<qreal>(0, room));
    // drawText at a point takes the baseline, not the top. In a height of 40 with metrics of 16
    // and an ascent of 12, the text box starts at 12 and the baseline lies at 24.
    const qreal baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
    p.drawText(QPointF(left, baseline), shown);
}

} // namespace orvo
