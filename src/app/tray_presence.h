#pragma once

#include <QMenu>
#include <QObject>

#include <functional>
#include <memory>

class QSystemTrayIcon;
class QWidget;

namespace orvo {

class TrayWatch;

// Puts the model's entries in `menu`, replacing what it held; choosing one triggers it.
void fillTrayMenu(QMenu &menu, TrayWatch &model);

// The tray icon that keeps the client within reach while it watches with its window closed. It
// exists only from the first close that the model sends to the tray, and shows only while the
// window is hidden there; meanwhile the closed window does not end the application.
class TrayPresence : public QObject {
    Q_OBJECT

public:
    TrayPresence(TrayWatch &model, QWidget &window);
    ~TrayPresence() override;

    // Asked when the user closes the window: true when it went to the tray instead of closing.
    bool keepOnClose();

    // Whether the desktop shows tray icons; tests answer in its place, as none exists offscreen.
    // An empty answer gives the question back to the desktop.
    using Availability = std::function<bool()>;
    static void setAvailability(Availability availability);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _bringBack();

    TrayWatch &_model;
    QWidget &_window;
    QMenu _menu;
    std::unique_ptr<QSystemTrayIcon> _icon;
};

} // namespace orvo
