#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QLabel;
class QPainter;

namespace orvo {

// Material Icons glyphs drawn by their names ("schedule", "check_circle", ...).
class MaterialIcon {
public:
    // The glyph for a name: its codepoint when known, else the name itself, which the font's
    // ligatures turn into the glyph.
    static QString glyph(const QString &name);
    static QFont font(int pixelSize);
    // A label showing the glyph, in the icon font from the start: measured in a text font first,
    // the glyph's private-use code point sends the font database through the system's fonts.
    static QLabel *label(const QString &name, int pixelSize);
    static void paint(QPainter &painter, const QRectF &box, const QString &name,
                      const QColor &color);
};

} // namespace orvo
