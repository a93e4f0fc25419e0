#pragma once

#include "widgets/terminal/kit_font.h"

#include "widgets/terminal/kit_widget.h"

namespace orvo {

// A right-aligned amount drawn with figures of equal width, so amounts line up in a column.
class FigureText : public KitWidget {
    Q_OBJECT

public:
    // Emphasised figures are large, bold and in the primary text colour; others small and dim.
    explicit FigureText(bool emphasised, QWidget *parent = nullptr);

    const QString &text() const { return _text; }
    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _emphasised;
    KitFont _font;
    QString _text;
};

} // namespace orvo
