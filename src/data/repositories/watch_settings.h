#pragma once

#include <QList>

namespace orvo {

class PreferencesStore;

// The user's choices for the order watch, with their keys and defaults in one place.
struct WatchSettings {
    // The check intervals offered, in minutes; the first is the default.
    static const QList<int> &intervalChoices();

    bool notify = true;
    int intervalMinutes = 1;
    // Closing the window leaves the client in the system tray while orders are open.
    bool keepInTray = false;

    // A stored interval that is not one of the choices reads as the default.
    static WatchSettings load(const PreferencesStore &store);
    void save(PreferencesStore &store) const;
};

} // namespace orvo
