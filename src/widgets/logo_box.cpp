#include "widgets/logo_box.h"

#include "config/terminal_style.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// The resource lives in a static library, so it is registered by hand before first use.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace orvo {
namespace {

constexpr qreal kRadius = 8;

const QImage &logoImage() {
    static const QImage image = [] {
        registerImages();
        return QImage(QStringLiteral(":/images/logo.png"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return image;
}

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

LogoBox::LogoBox(LogoBoxLook look, QWidget *parent)
    : QWidget(parent)
    , _look(look) {
    setFixedSize(_look.side, _look.side);
    TerminalStyle::repaintOnChange(this);
}

void LogoBox::setSide(int side) {
    if (side == _look.side) return;
    _look.side = side;
    setFixedSize(side, side);
    update();
}

void LogoBox::paintEvent(QPaintEvent *) {
    const QColor accent = QColor::fromRgba(TerminalStyle::of(this).accent().color);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(accent, _look.borderOpacity), 1));
    painter.setBrush(withOpacity(accent, _look.fillOpacity));
    painter.drawRoundedRect(box, kRadius, kRadius);

    const qreal inset = _look.side * _look.inset;
    const QRectF target = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal ratio = devicePixelRatioF();
    QImage mark = logoImage().scaled((target.size() * ratio).toSize(), Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
    QPainter tint(&mark);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(mark.rect(), accent);
    tint.end();
    mark.setDevicePixelRatio(ratio);
    const QSizeF shown = QSizeF(mark.size()) / ratio;
    painter.drawImage(
        QPointF(target.center().x() - shown.width() / 2, target.center().y() - shown.height() / 2),
        mark);
}

} // namespace orvo
