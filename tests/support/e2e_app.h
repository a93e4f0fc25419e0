#pragma once

#include "panel_sim.h"

#include "app/orvo_app.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orvo {
class Router;
}

namespace orvo::test {

// The whole client in-process against the stand-in panel: owns the sim on a fresh database, the
// in-memory stores and the real window, started the way main() starts it.
class E2eApp {
public:
    ~E2eApp();

    // Prepares the process for widgets and starts the sim; false with the output in `error`.
    bool start(QString &error, const QStringList &simArguments = {});

    PanelSim &sim() { return _sim; }
    QString filePath(const QString &name) const { return _dir.filePath(name); }

    // Fresh in-memory stores with English chosen, and no server or token in the client.
    void installStores();
    MemoryPreferencesStore *preferences() const { return _prefs; }

    // The sim's address and a signed-in session, as an earlier run would leave them.
    void storeSession(const QString &token, const QString &username);
    // Fresh stores and a reset sim, then a sign-in on the sim as the demo user that the client
    // does not know of yet; answers the token, empty when refused.
    QString freshDemoToken();
    // Signs in on the sim and stores the session; answers the token, empty when refused.
    QString rememberSession(const QString &username, const QString &password);

    // What main() does after the language: restore the stored session, then open the window.
    void launch(QSize size = QSize(1280, 800));
    // Quits and starts again with the same stores, as a new process would find them.
    void restart();
    void close();

    OrvoApp *app() const { return _app.get(); }
    Router &router() const;
    QString location() const;
    template <typename T> T *page() const { return qobject_cast<T *>(_app->currentPage()); }

private:
    QTemporaryDir _dir;
    PanelSim _sim;
    MemoryPreferencesStore *_prefs = nullptr;
    QSize _size;
    std::unique_ptr<OrvoApp> _app;
};

} // namespace orvo::test
