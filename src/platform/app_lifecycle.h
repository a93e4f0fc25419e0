#pragma once

#include <QObject>

namespace orvo {

// Tells screens when the application comes back to the foreground. The real notice comes from the
// windowing system; tests call notifyResumed themselves.
class AppLifecycle : public QObject {
    Q_OBJECT

public:
    static AppLifecycle &instance();

    void notifyResumed();

Q_SIGNALS:
    void resumed();

private:
    AppLifecycle();
};

} // namespace orvo
