/*
 * Reads and writes the three order watch choices as integers under fixed preference keys, so load
 * gives back what save stored as long as the interval is one of the offered ones.
 */
#include "data/repositories/watch_settings.h"

#include "data/repositories/preferences_store.h"

namespace orvo {
namespace {

const QString kNotifyKey = QStringLiteral("order_watch_notify");
const QString kIntervalKey = QStringLiteral("order_watch_interval_minutes");
const QString kTrayKey = QStringLiteral("order_watch_keep_in_tray");

} // namespace

const QList<int> &WatchSettings::intervalChoices() {
    static const QList<int> choices{1, 2, 5, 15};
    return choices;
}

WatchSettings WatchSettings::load(const PreferencesStore &store) {
    WatchSettings settings;
    const QVariant notify = store.value(kNotifyKey);
    // Without this check an invalid value would convert to 0 and switch the default true off.
    if (notify.isValid()) settings.notify = notify.toInt() != 0;
    const int interval = store.value(kIntervalKey).toInt();
    // An invalid or non-numeric value converts to 0, which is not offered, so the default of 1
    // stays; a stored 10 ends the same way.
    if (intervalChoices().contains(interval)) settings.intervalMinutes = interval;
    settings.keepInTray = store.value(kTrayKey).toInt() != 0;
    return settings;
}

void WatchSettings::save(PreferencesStore &store) const {
    store.setValue(kNotifyKey, notify ? 1 : 0);
    store.setValue(kIntervalKey, intervalMinutes);
    store.setValue(kTrayKey, keepInTray ? 1 : 0);
}

} // namespace orvo
