#include "data/repositories/preferences_store.h"

#include <QFile>
#include <QObject>
#include <QSettings>
#include <QTimer>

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
        _checkSoon();
    }
    void remove(const QString &key) override {
        _settings.remove(key);
        _checkSoon();
    }
    void clear() override {
        _settings.clear();
        _checkSoon();
    }

private:
    // QSettings writes later and learns only then that it could not. The outcome is checked once
    // per turn of the event loop, however many values were set in it, by the write QSettings
    // would have made at that point anyway; after a failure nothing is checked any more.
    void _checkSoon() {
        if (_checkPending || _failed) return;
        _checkPending = true;
        QTimer::singleShot(0, &_context, [this] { _check(); });
    }

    void _check() {
        _checkPending = false;
        _settings.sync();
        if (_settings.status() != QSettings::AccessError) return;
        _failed = true;
        reportWriteFailure(_reason());
    }

    // QSettings keeps the system's reason to itself; opening the file for appending, which writes
    // nothing, asks the system again.
    QString _reason() const {
        const QString file = _settings.fileName();
        QFile probe(file);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) return file;
        return file + QStringLiteral(": ") + probe.errorString();
    }

    QSettings _settings;
    // Ends the pending check with the store.
    QObject _context;
    bool _checkPending = false;
    bool _failed = false;
};

} // namespace

void PreferencesStore::reportWriteFailure(const QString &reason) {
    if (_writeFailureReported) return;
    _writeFailureReported = true;
    if (_onWriteFailure) _onWriteFailure(reason);
}

std::unique_ptr<PreferencesStore> makeSettingsPreferencesStore() {
    return std::make_unique<SettingsPreferencesStore>();
}

} // namespace orvo
