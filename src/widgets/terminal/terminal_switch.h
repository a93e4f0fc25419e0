#pragma once

#include "config/text_styles.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

// A settings line: its text on the left, wrapping when narrow, and an on/off track at the right
// edge. The whole line is one tap target, reached and flipped from the keyboard.
class TerminalSwitch : public KitButton {
    Q_OBJECT

public:
    struct Style {
        int trackWidth;
        int trackHeight;
        int knob;
        int gap; // between the text and the track
        int minHeight;
        TextRole text;
    };
    static constexpr Style kStyle{
        .trackWidth = 34,
        .trackHeight = 18,
        .knob = 12,
        .gap = 12,
        .minHeight = 32,
        .text = TextRole::CopyMedium,
    };

    explicit TerminalSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF _textRect(int width, int height) const;

    KitFont _font;
};

} // namespace orvo
