#include "screens/orders/unlock_code_preview.h"

#include "config/terminal_style.h"
#include "utils/html_text.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {
namespace {

constexpr int kPaddingH = 10;
constexpr int kPaddingV = 6;
constexpr int kIcon = 14;
constexpr int kGap = 8;
constexpr kit::FrameStyle kFrame{.radius = 6};
constexpr qreal kFrameOpacity = 0.5;

} // namespace

UnlockCodePreview::UnlockCodePreview(const QString &code, QWidget *parent)
    : KitWidget(parent)
    , _text(flattenHtml(code))
    , _font(FontSlot::Mono, 12, 700, 0.6) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize UnlockCodePreview::sizeHint() const {
    const int line = qCeil(qMax<qreal>(_font.metrics().height(), kIcon));
    return {2 * kPaddingH + 2 * (kIcon + kGap) + qCeil(_font.width(_text)), line + 2 * kPaddingV};
}

QSize UnlockCodePreview::minimumSizeHint() const {
    return {2 * kPaddingH + 2 * (kIcon + kGap), sizeHint().height()};
}

void UnlockCodePreview::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QColor accent = TerminalPalette::c(style.accent().color);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(p, rect(), TerminalPalette::c(pal.surfaceRaised),
                    kit::tinted(accent, kFrameOpacity), kFrame);

    const qreal top = (height() - kIcon) / 2.0;
    MaterialIcon::paint(p, QRectF(kPaddingH, top, kIcon, kIcon), QStringLiteral("vpn_key"), accent);
    const QRectF copy(width() - kPaddingH - kIcon, top, kIcon, kIcon);
    MaterialIcon::paint(p, copy, QStringLiteral("content_copy"), TerminalPalette::c(pal.textMuted));

    const qreal left = kPaddingH + kIcon + kGap;
    const qreal room = copy.left() - kGap - left;
    const QFontMetricsF &metrics = _font.metrics();
    p.setFont(_font.font());
    p.setPen(accent);
    const QString shown = metrics.elidedText(_text, Qt::ElideRight, qMax<qreal>(0, room));
    const qreal baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
    p.drawText(QPointF(left, baseline), shown);
}

} // namespace orvo
