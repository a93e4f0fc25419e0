#include "widgets/terminal/glyph_icon.h"

#include "widgets/terminal/material_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace orvo {
namespace {

// QIcon asks an engine for a pixmap of the device-pixel size, so painting the glyph into the
// given rectangle is all it takes; no pre-rendered pixmap is ever scaled.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QString name, QColor color)
        : _name(std::move(name))
        , _color(std::move(color)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        QColor color = _color;
        if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.4f);
        MaterialIcon::paint(*painter, rect, _name, color);
    }

    // The base class leaves the pixmap's background undefined.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        return pixmap;
    }

    QIconEngine *clone() const override { return new GlyphIconEngine(_name, _color); }

    QString key() const override { return QStringLiteral("orvo-glyph"); }

private:
    QString _name;
    QColor _color;
};

} // namespace

QIcon glyphIcon(const QString &name, const QColor &color) {
    return QIcon(new GlyphIconEngine(name, color));
}

} // namespace orvo
