/*
 * Shows one general form error as an icon beside a wrapping, selectable message on a tinted card.
 * The label itself holds the text, so reading and setting go straight to it. Label fonts and
 * colours are set in restyle, while the card's fill and frame are worked out anew on each paint.
 */
#include "screens/place_order/error_banner.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/place_order/place_order_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {

ErrorBanner::ErrorBanner(QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("error_outline"), kFormError.bannerIcon))
    , _message(new QLabel) {
    _message->setWordWrap(true);
    // Plain text keeps markup characters in a message visible as typed.
    _message->setTextFormat(Qt::PlainText);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kFormError.bannerPadding);
    row->setSpacing(kFormError.bannerGap);
    // Top alignment keeps the icon beside the first line when the message wraps.
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_message, 1);
    restyle();
}

QString ErrorBanner::text() const {
    return _message->text();
}

void ErrorBanner::setText(const QString &text) {
    _message->setText(text);
}

void ErrorBanner::restyle() {
    const QColor danger = TerminalPalette::c(TerminalStyle::of(this).palette().danger);
    paintLabel(_icon, MaterialIcon::font(kFormError.bannerIcon), danger);
    paintLabel(_message, textFont(kFormError.banner), danger);
}

void ErrorBanner::paintEvent(QPaintEvent *) {
    const QColor danger = TerminalPalette::c(TerminalStyle::of(this).palette().danger);
    QPainter p(this);
    kit::paintFrame(p, rect(), kit::tinted(danger, kFormError.bannerFillAlpha),
                    kit::tinted(danger, kFormError.bannerFrameAlpha), kit::kFrame);
}

} // namespace orvo
