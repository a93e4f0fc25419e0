#pragma once

#include "app/theme_fade.h"
#include "platform/font_loader.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace orvo {

class AppearanceBinding;
class OrvoAppState;
class ResponsiveShell;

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

private:
    void _showTop();
    void _reportUnsavedSettings(const QString &reason);

    OrvoAppState *_state;
    SystemFontLoader _fonts;
    ThemeFade _fade;
    AppearanceBinding *_appearance = nullptr;
    QStackedLayout *_stack;
    QPointer<ResponsiveShell> _shell;
};

} // namespace orvo
