/*
 * Sorts window widths into breakpoints and gives each its padding and content width. An instance
 * is a child of the window it filters, starts from that window's current width and signals only
 * when a resize lands in another class, so resizing within one class triggers no new layout.
 */
#include "config/responsive.h"

#include <QEvent>
#include <QWidget>

namespace orvo {

// Each bound belongs to the wider class: 599 is Compact, 600 is Medium and 1600 is ExtraLarge.
Breakpoint Responsive::forWidth(int width) {
    if (width < 600) return Breakpoint::Compact;
    if (width < 840) return Breakpoint::Medium;
    if (width < 1200) return Breakpoint::Expanded;
    if (width < 1600) return Breakpoint::Large;
    return Breakpoint::ExtraLarge;
}

bool Responsive::isDesktop(Breakpoint breakpoint) {
    // Relies on the enum running from narrow to wide.
    return breakpoint >= Breakpoint::Expanded;
}

int Responsive::contentPadding(Breakpoint breakpoint) {
    switch (breakpoint) {
    case Breakpoint::Compact:
        return 16;
    case Breakpoint::Medium:
        return 20;
    case Breakpoint::Expanded:
        return 24;
    case Breakpoint::Large:
    case Breakpoint::ExtraLarge:
        break;
    }
    return 32;
}

std::optional<int> Responsive::contentMaxWidth(Breakpoint breakpoint) {
    switch (breakpoint) {
    case Breakpoint::Compact:
        return std::nullopt;
    case Breakpoint::Medium:
        return 700;
    case Breakpoint::Expanded:
        return 960;
    case Breakpoint::Large:
        return 1200;
    case Breakpoint::ExtraLarge:
        break;
    }
    return 1400;
}

Breakpoint Responsive::of(const QWidget *widget) {
    return forWidth(widget->window()->width());
}

Responsive::Responsive(QWidget *window)
    : QObject(window)
    , _window(window)
    , _breakpoint(forWidth(window->width())) {
    window->installEventFilter(this);
}

bool Responsive::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _window && event->type() == QEvent::Resize) {
        const Breakpoint now = forWidth(_window->width());
        if (now != _breakpoint) {
            // Stored before the signal, so a slot that asks breakpoint() gets the new value.
            _breakpoint = now;
            Q_EMIT breakpointChanged(now);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvo
