/*
 * Draws a blurred, single-colour glow and then the widget over it. With a shape key set, the shape
 * painter renders the coverage and the finished glow is kept in the pixmap cache; without one, the
 * coverage is the widget's own rendering, taken anew at each draw. Both ways share the same blur
 * and tint step. Setters ask for a repaint only when their value really changes.
 */
#include "widgets/terminal/glow_effect.h"

#include "widgets/terminal/alpha_blur.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace orvo {

GlowEffect::GlowEffect(qreal blurRadius, ShapePainter shape, QObject *parent)
    : QGraphicsEffect(parent)
    , _blurRadius(blurRadius)
    , _shape(std::move(shape)) {}

void GlowEffect::setColor(const QColor &color) {
    if (color == _color) return;
    _color = color;
    update();
}

void GlowEffect::setShapeKey(const QString &key) {
    if (key == _shapeKey) return;
    _shapeKey = key;
    update();
}

QRectF GlowEffect::boundingRectFor(const QRectF &rect) const {
    // The glow reaches past the widget, so this area must be claimed for it. The padded source
    // pixmap in _drawFromSource gets its margin from here too.
    return rect.adjusted(-_blurRadius, -_blurRadius, _blurRadius, _blurRadius);
}

QImage GlowEffect::_tinted(const QImage &coverage) const {
    // The drop shadow's steps: the alpha blurred, then tinted with the colour.
    QImage blurred(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(coverage.devicePixelRatio());
    blurred.fill(0);
    QPainter painter(&blurred);
    painter.drawImage(QPoint(0, 0), kit::blurredAlpha(coverage, _blurRadius));
    // SourceIn keeps the blurred alpha as a mask and replaces the colour, so the colour's own
    // alpha is multiplied by the mask.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(blurred.rect(), _color);
    return blurred;
}

QPixmap GlowEffect::_glow(const QSize &size, qreal dpr) const {
    // Everything that changes the result must be in the key. The shape painter can't be, so the
    // shape key has to change whenever the painter draws something else; effects with equal keys
    // share one pixmap.
    const QString key = QStringLiteral("orvo-glow:%1x%2@%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr)
                            .arg(_color.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(_blurRadius)
                            .arg(_shapeKey);
    QPixmap glow;
    if (QPixmapCache::find(key, &glow)) return glow;

    // Rounded up so the blur has its full room: a radius of 7.5 gives a margin of 8, and a 40x20
    // widget a 56x36 image.
    const int margin = int(std::ceil(_blurRadius));
    const QSize padded = size + QSize(2 * margin, 2 * margin);
    // The image is sized in device pixels, 112x72 for that example at ratio 2, while painting
    // stays in logical units.
    QImage coverage(padded * dpr, QImage::Format_ARGB32_Premultiplied);
    coverage.setDevicePixelRatio(dpr);
    coverage.fill(0);
    {
        // The scope ends the painter before the image is read for blurring.
        QPainter painter(&coverage);
        painter.translate(margin, margin);
        _shape(painter, QRectF(QPointF(0, 0), size));
    }
    glow = QPixmap::fromImage(_tinted(coverage));
    QPixmapCache::insert(key, glow);
    return glow;
}

void GlowEffect::_drawFromSource(QPainter *painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    if (source.isNull()) return;
    QImage coverage(source.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.setDevicePixelRatio(source.devicePixelRatio());
    coverage.fill(0);
    {
        QPainter copy(&coverage);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawPixmap(0, 0, source);
    }
    const QTransform restore = painter->worldTransform();
    // The offset and pixmap are in device coordinates, so the painter's transform must not apply
    // to them a second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, _tinted(coverage));
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(restore);
}

void GlowEffect::draw(QPainter *painter) {
    // A transparent colour or no radius leaves no glow to see, so the blur is skipped.
    if (_color.alpha() == 0 || _blurRadius <= 0) {
        drawSource(painter);
        return;
    }
    if (_shapeKey.isEmpty()) {
        _drawFromSource(painter);
        return;
    }
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    if (!source.isEmpty()) {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int margin = int(std::ceil(_blurRadius));
        // Shifting by the same rounded margin as in _glow puts the shape exactly beneath the
        // widget.
        painter->drawPixmap(QPointF(source.left() - margin, source.top() - margin),
                            _glow(source.size().toSize(), dpr));
    }
    drawSource(painter);
}

} // namespace orvo
