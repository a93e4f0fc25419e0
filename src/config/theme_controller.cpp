/*
 * Keeps the chosen mode, accent and font family in memory and mirrors them in a key-value
 * preferences store. load() fills all three fields and emits changed() once. Each setter returns
 * early on an unchanged value, otherwise updates its field, emits, then writes, so a slot called
 * directly by changed() sees the new getter value but still the old stored one.
 */
#include "config/theme_controller.h"

#include "data/repositories/session_manager.h"

namespace orvo {
namespace {

const QString kModeKey = QStringLiteral("app_theme_mode");
const QString kAccentKey = QStringLiteral("app_theme_accent");
const QString kFontKey = QStringLiteral("app_theme_font_family");

} // namespace

ThemeController::ThemeController(QObject *parent)
    : QObject(parent) {}

ThemeController::ThemeController(PreferencesStore &store, QObject *parent)
    : QObject(parent)
    , _explicitStore(&store) {}

PreferencesStore &ThemeController::_store() const {
    // Resolved on each call, so constructing without a store does not yet touch SessionManager.
    return _explicitStore ? *_explicitStore : SessionManager::instance().preferences();
}

ThemeMode ThemeController::modeFromStored(const QString &stored) {
    if (stored == QLatin1String("light")) return ThemeMode::Light;
    if (stored == QLatin1String("dark")) return ThemeMode::Dark;
    // Unknown text lands here, as does a key never written, whose invalid QVariant reads as an
    // empty string.
    return ThemeMode::System;
}

QString ThemeController::storedMode(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

void ThemeController::load() {
    auto &store = _store();
    _mode = modeFromStored(store.value(kModeKey).toString());
    const QVariant accent = store.value(kAccentKey);
    _accent = accent.isValid() ? &TerminalAccents::byId(accent.toString())
                               : &TerminalAccents::defaultAccent();
    _fontFamily = store.value(kFontKey).toString();
    Q_EMIT changed();
}

void ThemeController::setMode(ThemeMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    Q_EMIT changed();
    _store().setValue(kModeKey, storedMode(mode));
}

void ThemeController::setAccent(const TerminalAccent &accent) {
    if (accent.id == _accent->id) return;
    // Points at the entry TerminalAccents holds, not at the argument, which may die after the
    // call.
    _accent = &TerminalAccents::byId(accent.idText());
    Q_EMIT changed();
    _store().setValue(kAccentKey, accent.idText());
}

void ThemeController::setFontFamily(const QString &name) {
    // Trimmed before comparing, so " Inter " after "Inter" changes nothing.
    const QString family = name.trimmed();
    if (family == _fontFamily) return;
    _fontFamily = family;
    Q_EMIT changed();
    _store().setValue(kFontKey, family);
}

} // namespace orvo
