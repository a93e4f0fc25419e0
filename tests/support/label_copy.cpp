/*
 * Finds a label by the text it shows and copies that text through simulated input instead of
 * reading it from the label. A label found by labelShowing() can go straight to copyAllOf(), which
 * selects first and then copies by key or by menu.
 */
#include "label_copy.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace orvo::test {

QLabel *labelShowing(const QWidget *root, const QString &value) {
    const QChar ellipsis(0x2026);
    for (QLabel *label : root->findChildren<QLabel *>()) {
        const QString shown = label->text();
        // Without its ellipsis the shown text must begin the value: "TQ1…" matches "TQ1abc".
        const bool shortened = shown.endsWith(ellipsis) && value.startsWith(shown.chopped(1));
        if (label->isVisible() && (shown == value || shortened)) return label;
    }
    return nullptr;
}

bool copyAllOf(QLabel *label, bool fromMenu) {
    label->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    // A label whose interaction flags do not allow keyboard selection ends here.
    if (!label->hasSelectedText()) return false;
    if (!fromMenu) {
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        return true;
    }
    const QPoint at(4, label->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    // QLabel opens its menu without blocking, so it is already the active popup once sendEvent()
    // returns.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction *copy = nullptr;
    for (QAction *action : menu->actions())
        // Without its accelerator mark and any shortcut after a tab.
        if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) ==
            QStringLiteral("Copy"))
            copy = action;
    if (copy) copy->trigger();
    menu->close();
    return copy != nullptr;
}

} // namespace orvo::test
