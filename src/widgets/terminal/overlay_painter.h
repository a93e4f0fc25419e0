#pragma once

#include "widgets/terminal/kit_widget.h"

#include <functional>

namespace orvo {

// A child that covers its parent, stays above its siblings, lets input through and paints with
// the given function, again on every theme change. Cards use it for scan lines and corner marks
// drawn over their content.
class OverlayPainter : public KitWidget {
    Q_OBJECT

public:
    using PaintFunction = std::function<void(QPainter &, const QRect &)>;
    OverlayPainter(QWidget *parent, PaintFunction paint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PaintFunction _paint;
};

} // namespace orvo
