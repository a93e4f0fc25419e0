#pragma once

#include "app/theme_fade.h"
#include "platform/font_loader.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace orvo {

class AppearanceBinding;
class OrvoAppState;
class ResponsiveShell;
class TrayPresence;
class TrayWatch;

// The root widget: it owns the application state and shows the router's top page, inside the
// responsive frame for in-app routes and filling the window for the others.
class OrvoApp : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kSize{1100, 750};
    static constexpr QSize kMinimumSize{400, 600};

    explicit OrvoApp(QWidget *parent = nullptr);
    ~OrvoApp() override;

    OrvoAppState &state() const { return *_state; }
    ResponsiveShell *shell() const;
    QWidget *currentPage() const;

    // Sizes the window, centres it on the screen that holds the pointer, shows and focuses it.
    void present();

protected:
    // Closing hides the window into the tray when the user asked to keep watching there.
    void closeEvent(QCloseEvent *event) override;

private:
    void _showTop();
    void _reportUnsavedSettings(const QString &reason);

    OrvoAppState *_state;
    SystemFontLoader _fonts;
    ThemeFade _fade;
    AppearanceBinding *_appearance = nullptr;
    QStackedLayout *_stack;
    QPointer<ResponsiveShell> _shell;
    // Before the state they read, which Qt deletes as a child after these members.
    std::unique_ptr<TrayWatch> _trayWatch;
    std::unique_ptr<TrayPresence> _tray;
};

} // namespace orvo
