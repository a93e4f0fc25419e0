/*
 * Lays text out one character at a time, giving all digits the same advance. width(), edges() and
 * draw() repeat the same step, cell or own advance plus spacing, and have to agree, or measured
 * boundaries would drift away from the drawn characters.
 */
#include "widgets/terminal/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvo {
namespace {

qreal digitCell(const QFontMetricsF &metrics) {
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}

// Points, signs and other characters keep their own advance.
qreal advance(QChar c, const QFontMetricsF &metrics, qreal cell) {
    return c.isDigit() ? cell : metrics.horizontalAdvance(c);
}

} // namespace

qreal TabularText::width(const QString &text, const QFontMetricsF &metrics, qreal spacing) {
    const qreal cell = digitCell(metrics);
    qreal total = 0;
    // Spacing follows the last character too: three digits in cells of 10 with spacing -1 give 27,
    // not 28. A run placed at the end therefore continues evenly.
    for (QChar c : text)
        total += advance(c, metrics, cell) + spacing;
    return total;
}

QList<qreal> TabularText::edges(const QString &text, const QFontMetricsF &metrics, qreal spacing,
                                qreal x) {
    const qreal cell = digitCell(metrics);
    QList<qreal> edges{x};
    for (QChar c : text) {
        x += advance(c, metrics, cell) + spacing;
        edges << x;
    }
    return edges;
}

void TabularText::draw(QPainter &painter, qreal x, qreal baseline, const QString &text,
                       const QFontMetricsF &metrics, qreal spacing) {
    const qreal cell = digitCell(metrics);
    for (QChar c : text) {
        const qreal own = metrics.horizontalAdvance(c);
        const qreal step = advance(c, metrics, cell);
        // A digit 6 wide in a cell of 10 moves right by 2. For other characters the step equals
        // their own advance and the shift is 0.
        painter.drawText(QPointF(x + (step - own) / 2, baseline), QString(c));
        x += step + spacing;
    }
}

} // namespace orvo
