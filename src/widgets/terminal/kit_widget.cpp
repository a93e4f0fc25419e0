/*
 * Connects a widget to the two application-wide change signals, style and texts, and removes
 * children without destroying them in the middle of an event. The widget is the context of each
 * connection, so Qt drops the connection with it and the captured pointers are not used
 * afterwards.
 */
#include "widgets/terminal/kit_widget.h"

#include "config/terminal_style.h"
#include "config/text_events.h"

namespace orvo {

void kit::followStyleAndTexts(QWidget *widget, std::function<void()> restyle,
                              std::function<void()> retranslate) {
    QObject::connect(&TerminalStyle::instance(), &TerminalStyle::changed, widget,
                     [widget, restyle = std::move(restyle)] {
                         restyle();
                         widget->update();
                     });
    if (retranslate)
        QObject::connect(&TextEvents::instance(), &TextEvents::changed, widget,
                         std::move(retranslate));
}

KitWidget::KitWidget(QWidget *parent)
    : QWidget(parent) {
    // The virtual calls sit in lambdas that run later; called directly in this constructor they
    // would not reach the derived overrides.
    kit::followStyleAndTexts(
        this, [this] { restyle(); }, [this] { retranslate(); });
}

void KitWidget::retire(QWidget *child) {
    // Null is accepted, so a caller can retire a child it may not have made yet.
    if (!child) return;
    child->hide();
    child->deleteLater();
}

} // namespace orvo
