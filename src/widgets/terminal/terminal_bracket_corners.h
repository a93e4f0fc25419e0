#pragma once

#include <QWidget>

class QPainter;

namespace orvo {

// Wraps a child and lays two accent-coloured L marks over its top-left and bottom-right corners,
// clipped to the child.
class TerminalBracketCorners : public QWidget {
    Q_OBJECT

public:
    explicit TerminalBracketCorners(QWidget *child, QWidget *parent = nullptr);

    // Paints the marks of a child occupying `area`; the painter is clipped to it.
    static void paintMarks(QPainter &painter, const QRect &area, const QColor &color);
};

} // namespace orvo
