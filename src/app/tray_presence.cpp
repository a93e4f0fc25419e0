/*
 * Moves the client between its window and a tray icon. keepOnClose() asks the model whether a
 * close should go to the tray, then hides the window and shows the icon. When the window is shown
 * again, eventFilter() hides the icon and lets the last closed window end the application once
 * more. The menu is refilled each time the model reports a change.
 */
#include "app/tray_presence.h"

#include "context/tray_watch.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>

namespace orvo {
namespace {

TrayPresence::Availability &availability() {
    static TrayPresence::Availability answer = &QSystemTrayIcon::isSystemTrayAvailable;
    return answer;
}

} // namespace

void fillTrayMenu(QMenu &menu, TrayWatch &model) {
    menu.clear();
    for (const TrayWatch::Item &item : model.items()) {
        if (item.entry == TrayWatch::Entry::Quit) menu.addSeparator();
        QAction *action = menu.addAction(item.text);
        action->setEnabled(item.actionable);
        // The entry is copied into the handler because `item` is gone by the time the user
        // chooses.
        QObject::connect(action, &QAction::triggered, &model,
                         [&model, entry = item.entry] { model.trigger(entry); });
    }
}

TrayPresence::TrayPresence(TrayWatch &model, QWidget &window)
    : _model(model)
    , _window(window) {
    connect(&_model, &TrayWatch::changed, this, [this] { fillTrayMenu(_menu, _model); });
    connect(&_model, &TrayWatch::showRequested, this, &TrayPresence::_bringBack);
    // Queued, so the quit runs from the event loop after the signal's sender has returned.
    connect(&_model, &TrayWatch::quitRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
    fillTrayMenu(_menu, _model);
    _window.installEventFilter(this);
}

// `_icon` is declared after `_menu` and so is destroyed first, while the menu it points to still
// exists.
TrayPresence::~TrayPresence() = default;

void TrayPresence::setAvailability(Availability answer) {
    // Calling an empty std::function throws, so an empty answer is replaced before keepOnClose()
    // can call it.
    if (!answer) answer = &QSystemTrayIcon::isSystemTrayAvailable;
    availability() = std::move(answer);
}

bool TrayPresence::keepOnClose() {
    const bool available = availability()();
    if (_model.closeAction(available) != TrayWatch::CloseAction::KeepInTray) return false;
    // The icon is made once and reused on later closes.
    if (!_icon) {
        QIcon icon = QApplication::windowIcon();
        // Started from the build tree, the desktop's icon theme may not know the client.
        if (icon.isNull()) icon = QIcon(QStringLiteral(":/images/logo.svg"));
        _icon = std::make_unique<QSystemTrayIcon>(icon);
        _icon->setToolTip(QApplication::applicationDisplayName());
        _icon->setContextMenu(&_menu);
        connect(_icon.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger) _bringBack();
                });
    }
    // The window is only hidden: with no window left showing, the client must go on running.
    QApplication::setQuitOnLastWindowClosed(false);
    _window.hide();
    _icon->show();
    return true;
}

bool TrayPresence::eventFilter(QObject *watched, QEvent *event) {
    // However the window comes back (the menu, a notification's click), closing it asks again.
    if (watched == &_window && event->type() == QEvent::Show && _icon && _icon->isVisible()) {
        _icon->hide();
        QApplication::setQuitOnLastWindowClosed(true);
    }
    return QObject::eventFilter(watched, event);
}

void TrayPresence::_bringBack() {
    // show() alone would leave a minimized window minimized.
    if (_window.isMinimized()) _window.showNormal();
    _window.show();
    _window.raise();
    _window.activateWindow();
}

} // namespace orvo
