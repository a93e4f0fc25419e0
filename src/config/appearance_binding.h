#pragma once

#include "config/brightness.h"

#include <QObject>
#include <QPointer>

class QApplication;

namespace orvo {

class ColorScheme;
class FontLoader;
class ThemeController;

// Keeps the application's look in step with the appearance settings and the desktop: on every
// change of either it picks the brightness (the mode, or the desktop's preference in system
// mode), sets the active TerminalStyle, applies the font slots and rebuilds the theme of the
// standard controls.
class AppearanceBinding : public QObject {
    Q_OBJECT

public:
    AppearanceBinding(ThemeController &controller, ColorScheme &scheme, FontLoader &loader,
                      QApplication &app, QObject *parent = nullptr);

    Brightness brightness() const;
    void apply();

Q_SIGNALS:
    // After the new look was applied; the root redraws the window on it.
    void applied();

private:
    QPointer<ThemeController> _controller;
    QPointer<ColorScheme> _scheme;
    FontLoader &_loader;
    QApplication &_app;
};

} // namespace orvo
