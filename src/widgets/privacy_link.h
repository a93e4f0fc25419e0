#pragma once

#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

// The centred "Privacy Policy" link of the entry screens; opens the product's page in the browser.
class PrivacyLink : public KitButton {
    Q_OBJECT

public:
    explicit PrivacyLink(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitFont _font;
};

} // namespace orvo
