#pragma once

#include "platform/desktop_notifier.h"

#include <QList>
#include <QPair>

#include <functional>

namespace orvo::test {

// Remembers every notification (title, body) instead of showing it on the desktop, and what a
// click on each would do (empty for a message that takes no click), so a test can click it.
class RecordingNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override {
        notifyClickable(title, body, {});
    }
    void notifyClickable(const QString &title, const QString &body,
                         std::function<void()> onClick) override {
        shown.append({title, body});
        clicks.append(std::move(onClick));
    }
    void withdrawClickable() override { ++withdrawals; }

    QList<QPair<QString, QString>> shown;
    QList<std::function<void()>> clicks;
    int withdrawals = 0;
};

} // namespace orvo::test
