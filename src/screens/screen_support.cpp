#include "screens/screen_support.h"

#include "app/orvo_app_state.h"
#include "config/terminal_style.h"

#include <QLabel>
#include <QPointer>

namespace orvo {

TranslateFn translatorOf(const QWidget *widget) {
    QPointer<const QWidget> guard(widget);
    return [guard](const QString &key, const QString &fallback) {
        return guard ? OrvoAppState::of(guard).t(key, fallback) : fallback;
    };
}

void paintLabel(QLabel *label, const QFont &font, const QColor &color) {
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

void runDetached(QCoro::Task<> task) {
    [](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception &) {
            // Deliberately silent: the screen has already shown what it could.
        }
    }(std::move(task));
}

} // namespace orvo
