/*
 * Connects a button to style and text changes, passing them to the virtual restyle() and
 * retranslate().
 */
#include "widgets/terminal/kit_button.h"

#include "widgets/terminal/kit_widget.h"

namespace orvo {

KitButton::KitButton(QWidget *parent)
    : QAbstractButton(parent) {
    kit::followStyleAndTexts(
        this, [this] { restyle(); }, [this] { retranslate(); });
}

} // namespace orvo
