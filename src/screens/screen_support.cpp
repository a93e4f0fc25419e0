/*
 * Small helpers that screens share for translation, the saved-data notice and the search shortcut.
 */
#include "screens/screen_support.h"

#include "context/orvo_app_state.h"
#include "widgets/saved_data_notice.h"

#include <QLineEdit>
#include <QPointer>
#include <QShortcut>

namespace orvo {

TranslateFn translatorOf(const QWidget *widget) {
    // QPointer turns null when the widget is destroyed, which the returned function checks on each
    // call.
    QPointer<const QWidget> guard(widget);
    return [guard](const QString &key, const QString &fallback) {
        return guard ? OrvoAppState::of(guard).t(key, fallback) : fallback;
    };
}

void showSavedCopy(SavedDataNotice *notice, const SavedCopy &copy) {
    notice->showCopy(copy, translatorOf(notice));
}

void addFindShortcut(QWidget *screen, QLineEdit *field) {
    auto *shortcut = new QShortcut(QKeySequence::Find, screen);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, field, [field] {
        field->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old text lets the next typing replace it.
        field->selectAll();
    });
}

} // namespace orvo
