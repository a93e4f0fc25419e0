#include "platform/desktop_notifier.h"

#include "platform/freedesktop_notifier.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace orvo {
namespace {

// Where there is no freedesktop service to ask: the tray's balloon, shown through an icon
// that exists only for that. A click on the balloon answers the last message shown.
class TrayNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override {
        notifyClickable(title, body, {});
    }

    void notifyClickable(const QString &title, const QString &body,
                         std::function<void()> onClick) override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        if (!_icon) {
            _icon = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
            QObject::connect(_icon.get(), &QSystemTrayIcon::messageClicked, _icon.get(), [this] {
                if (_onClick) _onClick();
            });
            _icon->show();
        }
        _onClick = std::move(onClick);
        _icon->showMessage(title, body);
    }

    // A balloon cannot be taken back; a click on it does nothing any more.
    void withdrawClickable() override { _onClick = {}; }

private:
    std::unique_ptr<QSystemTrayIcon> _icon;
    std::function<void()> _onClick;
};

std::unique_ptr<DesktopNotifier> &current() {
    static std::unique_ptr<DesktopNotifier> notifier = systemNotifier();
    return notifier;
}

} // namespace

void DesktopNotifier::notifyClickable(const QString &title, const QString &body,
                                      std::function<void()>) {
    notify(title, body);
}

void DesktopNotifier::withdrawClickable() {}

std::unique_ptr<DesktopNotifier> systemNotifier() {
    if (auto notifier = freedesktopNotifier()) return notifier;
    return std::make_unique<TrayNotifier>();
}

DesktopNotifier &DesktopNotifier::instance() {
    return *current();
}

void DesktopNotifier::install(std::unique_ptr<DesktopNotifier> notifier) {
    current() = std::move(notifier);
}

} // namespace orvo
