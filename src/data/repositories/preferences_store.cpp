#include "data/repositories/preferences_store.h"

#include <QSettings>

namespace orvo {
namespace {

class SettingsPreferencesStore : public PreferencesStore {
public:
    SettingsPreferencesStore()
        : _settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvo Client"),
                    QStringLiteral("Orvo Client")) {}

    QVariant value(const QString &key) const override { return _settings.value(key); }
    void setValue(const QString &key, const QVariant &value) override {
        _settings.setValue(key, value);
    }
    void remove(const QString &key) override { _settings.remove(key); }
    void clear() override { _settings.clear(); }

private:
    QSettings _settings;
};

} // namespace

std::unique_ptr<PreferencesStore> makeSettingsPreferencesStore() {
    return std::make_unique<SettingsPreferencesStore>();
}

} // namespace orvo
