#include "widgets/terminal/kit_widget.h"

#include "config/terminal_style.h"
#include "config/text_events.h"

namespace orvo {

KitWidget::KitWidget(QWidget *parent)
    : QWidget(parent) {
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] {
        restyle();
        update();
    });
    connect(&TextEvents::instance(), &TextEvents::changed, this, [this] { retranslate(); });
}

void KitWidget::retire(QWidget *child) {
    if (!child) return;
    child->hide();
    child->deleteLater();
}

} // namespace orvo
