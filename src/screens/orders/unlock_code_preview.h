#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

namespace orvo {

// One line of an order's result in the list: a key, the result flattened to plain text and cut
// to fit, and a copy mark that only points to the detail screen, where copying happens. It has
// no action of its own: a tap reaches the card it sits on.
class UnlockCodePreview : public KitWidget {
    Q_OBJECT

public:
    explicit UnlockCodePreview(const QString &code, QWidget *parent = nullptr);

    const QString &text() const { return _text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    KitFont _font;
};

} // namespace orvo
