#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace orvo {

AppLifecycle &AppLifecycle::instance() {
    static AppLifecycle *lifecycle = new AppLifecycle;
    return *lifecycle;
}

AppLifecycle::AppLifecycle() {
    // The state only changes on a real transition, so every "active" is a return to the front.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) notifyResumed();
            });
}

void AppLifecycle::notifyResumed() {
    Q_EMIT resumed();
}

} // namespace orvo
