#include "screens/screen_support.h"

#include "app/orvo_app_state.h"
#include "config/responsive.h"
#include "config/terminal_style.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>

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

bool layOutCentredColumn(QWidget *screen, QScrollArea *scroll, QWidget *column,
                         int maxDesktopWidth) {
    const Breakpoint breakpoint = Responsive::of(screen);
    const int padding = Responsive::contentPadding(breakpoint);
    scroll->widget()->layout()->setContentsMargins(padding, padding, padding, padding);
    const bool desktop = Responsive::isDesktop(breakpoint);
    // The viewport, not the screen: a shown scroll bar takes its width from the column.
    const int available = std::max(0, scroll->viewport()->width() - 2 * padding);
    column->setFixedWidth(desktop ? std::min(maxDesktopWidth, available) : available);
    return desktop;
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

void addFindShortcut(QWidget *screen, QLineEdit *field) {
    auto *shortcut = new QShortcut(QKeySequence::Find, screen);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, field, [field] {
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    });
}

} // namespace orvo
