#include "screens/screen_support.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"

#include <QEvent>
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

namespace {

void fitColumn(QWidget *screen, QScrollArea *scroll, QWidget *column, int maxDesktopWidth) {
    const Breakpoint breakpoint = Responsive::of(screen);
    const int padding = Responsive::contentPadding(breakpoint);
    scroll->widget()->layout()->setContentsMargins(padding, padding, padding, padding);
    // The viewport, not the screen: a shown scroll bar takes its width from the column.
    const int available = std::max(0, scroll->viewport()->width() - 2 * padding);
    column->setFixedWidth(Responsive::isDesktop(breakpoint) ? std::min(maxDesktopWidth, available)
                                                            : available);
}

// A screen laid out while hidden gets its pending resize before its scroll area does, so the
// viewport it measured then is stale; the column is fitted again when the viewport itself resizes.
class ColumnFitter final : public QObject {
public:
    ColumnFitter(QWidget *screen, QScrollArea *scroll, QWidget *column, int maxDesktopWidth)
        : QObject(scroll->viewport())
        , _screen(screen)
        , _scroll(scroll)
        , _column(column)
        , _maxDesktopWidth(maxDesktopWidth) {
        scroll->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Resize && _screen && _scroll && _column)
            fitColumn(_screen, _scroll, _column, _maxDesktopWidth);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> _screen;
    QPointer<QScrollArea> _scroll;
    QPointer<QWidget> _column;
    int _maxDesktopWidth;
};

constexpr const char *kColumnFitted = "orvoColumnFitted";

} // namespace

bool layOutCentredColumn(QWidget *screen, QScrollArea *scroll, QWidget *column,
                         int maxDesktopWidth) {
    if (!scroll->property(kColumnFitted).toBool()) {
        new ColumnFitter(screen, scroll, column, maxDesktopWidth);
        scroll->setProperty(kColumnFitted, true);
    }
    fitColumn(screen, scroll, column, maxDesktopWidth);
    return Responsive::isDesktop(Responsive::of(screen));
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
