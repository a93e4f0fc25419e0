#pragma once

#include "platform/desktop_notifier.h"

#include <QList>
#include <QPair>

namespace orvo::test {

// Remembers every notification (title, body) instead of showing it on the desktop.
class RecordingNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override { shown.append({title, body}); }

    QList<QPair<QString, QString>> shown;
};

} // namespace orvo::test
