#pragma once

#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

// "Remember me": a small check box and its text, one tap target.
class RememberMeToggle : public KitButton {
    Q_OBJECT

public:
    explicit RememberMeToggle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitFont _font;
};

} // namespace orvo
