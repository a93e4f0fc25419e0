#include "widgets/logo_box.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/terminal/icon_tile_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

// The resource lives in a static library, so it is registered by hand before first use.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace orvo {
namespace {

constexpr kit::FrameStyle kFrame{.radius = 8};

// The mark is drawn from its vector source at the device's pixel size, so it stays sharp at any
// display scale, and is then filled with the accent.
QImage renderMark(const QSize &pixels, const QColor &color) {
    registerImages();
    QImage mark(pixels, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QSvgRenderer source(QStringLiteral(":/images/logo.svg"));
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    source.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(mark.rect(), color);
    painter.end();
    return mark;
}

} // namespace

LogoBox::LogoBox(LogoBoxLook look, QWidget *parent)
    : KitWidget(parent)
    , _look(look) {
    setFixedSize(_look.side, _look.side);
}

void LogoBox::setSide(int side) {
    if (side == _look.side) return;
    _look.side = side;
    setFixedSize(side, side);
    update();
}

void LogoBox::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const QColor accent = QColor::fromRgba(style.accent().color);
    const QColor fill = kit::tinted(accent, _look.fillOpacity);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    kit::paintFrame(painter, rect(), fill, kit::tinted(accent, _look.borderOpacity), kFrame);
    // The box stands on the page; its mark is read like an icon.
    const QColor ink =
        AccentInk::on(style, AccentInk::over(fill, style.palette().bg), InkSize::Large);

    const qreal inset = _look.side * _look.inset;
    const QRectF target = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    if (_mark.size() != pixels || _markColor != ink) {
        _mark = renderMark(pixels, ink);
        _markColor = ink;
    }
    _mark.setDevicePixelRatio(ratio);
    // On a whole device pixel: a fractional offset would resample the mark and soften it.
    const QPointF origin(std::round(target.left() * ratio) / ratio,
                         std::round(target.top() * ratio) / ratio);
    painter.drawImage(origin, _mark);
}

} // namespace orvo
