#pragma once

#include <QWidget>

class QPainter;

namespace orvo {

// Faint horizontal lines, one at the bottom of every 4-pixel band; fills its space and lets input
// through.
class TerminalScanline : public QWidget {
    Q_OBJECT

public:
    explicit TerminalScanline(QWidget *parent = nullptr);

    static void paintLines(QPainter &painter, const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvo
