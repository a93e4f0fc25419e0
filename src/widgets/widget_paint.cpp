#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "widgets/text_alignment.h"

#include <QLabel>
#include <QPalette>

namespace orvo {

void paintLabel(QLabel *label, const QFont &font, const QColor &color) {
    // Every label styled here keeps its place whatever the direction of its text.
    label->setAlignment(layoutAligned(label->alignment()));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void paintPage(QWidget *page) {
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, TerminalPalette::c(TerminalStyle::of(page).palette().bg));
    page->setPalette(palette);
    page->setAutoFillBackground(true);
}

} // namespace orvo
