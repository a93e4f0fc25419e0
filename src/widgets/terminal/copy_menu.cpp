/*
 * Builds a menu with one action per entry, shows it and returns without waiting for a choice.
 */
#include "widgets/terminal/copy_menu.h"

#include "platform/clipboard.h"

#include <QMenu>

namespace orvo {

QMenu *popUpCopyMenu(QWidget *owner, const QList<CopyEntry> &entries, const QPoint &globalPos) {
    auto *menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CopyEntry &entry : entries) {
        const QString text = entry.text;
        // The lambda keeps its own copy of the text, as `entries` may be gone when the action
        // fires.
        QObject::connect(menu->addAction(entry.label), &QAction::triggered, menu,
                         [text] { Clipboard::instance().setText(text); });
    }
    menu->popup(globalPos);
    return menu;
}

} // namespace orvo
