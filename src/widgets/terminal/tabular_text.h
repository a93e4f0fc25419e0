#pragma once

#include <QList>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace orvo {

// Figures all one width, as the "tnum" font feature gives, for a font drawn without it: each
// digit is centred in a cell as wide as the widest digit. Letter spacing is added by hand.
class TabularText {
public:
    static qreal width(const QString &text, const QFontMetricsF &metrics, qreal spacing);
    // Where draw() puts the boundaries between characters when it starts at x: text size + 1
    // values, the first x itself.
    static QList<qreal> edges(const QString &text, const QFontMetricsF &metrics, qreal spacing,
                              qreal x);
    // Draws on the baseline starting at x; the painter's font must be the metrics' font.
    static void draw(QPainter &painter, qreal x, qreal baseline, const QString &text,
                     const QFontMetricsF &metrics, qreal spacing);
};

} // namespace orvo
