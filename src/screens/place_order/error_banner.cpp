#include "screens/place_order/error_banner.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {
namespace {

constexpr qreal kFillAlpha = 0.08;
constexpr qreal kFrameAlpha = 0.5;
constexpr int kIconSize = 18;

} // namespace

ErrorBanner::ErrorBanner(QWidget *parent)
    : QWidget(parent)
    , _icon(new QLabel(MaterialIcon::glyph(QStringLiteral("error_outline"))))
    , _message(new QLabel) {
    _message->setWordWrap(true);
    _message->setTextFormat(Qt::PlainText);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_message, 1);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &ErrorBanner::_restyle);
    _restyle();
}

QString ErrorBanner::text() const {
    return _message->text();
}

void ErrorBanner::setText(const QString &text) {
    _message->setText(text);
}

void ErrorBanner::_restyle() {
    const QColor danger = TerminalPalette::c(TerminalStyle::of(this).palette().danger);
    paintLabel(_icon, MaterialIcon::font(kIconSize), danger);
    paintLabel(_message, KitFont(FontSlot::Mono, 12, 400, 0).font(), danger);
    update();
}

void ErrorBanner::paintEvent(QPaintEvent *) {
    QColor fill = TerminalPalette::c(TerminalStyle::of(this).palette().danger);
    QColor frame = fill;
    fill.setAlphaF(kFillAlpha);
    frame.setAlphaF(kFrameAlpha);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frame, kit::kBorder));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::kRadius, kit::kRadius);
}

} // namespace orvo
