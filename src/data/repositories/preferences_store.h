#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvo {

// The key-value store for everything the client keeps except the token: texts and integers.
class PreferencesStore {
public:
    // Told with a reason for the user when what was set could not be kept; at most once per store.
    using WriteFailureHandler = std::function<void(const QString &reason)>;

    virtual ~PreferencesStore() = default;

    // An invalid QVariant when the key is absent.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;

    void setWriteFailureHandler(WriteFailureHandler handler) {
        _onWriteFailure = std::move(handler);
    }

protected:
    // Only the first failure reaches the handler: a store that cannot write fails at every write.
    void reportWriteFailure(const QString &reason);

private:
    WriteFailureHandler _onWriteFailure;
    bool _writeFailureReported = false;
};

// Backed by QSettings in the user's configuration directory for "Orvo Client".
std::unique_ptr<PreferencesStore> makeSettingsPreferencesStore();

// For tests, and for anything that must not touch the user's real preferences.
class MemoryPreferencesStore : public PreferencesStore {
public:
    QVariant value(const QString &key) const override { return _values.value(key); }
    void setValue(const QString &key, const QVariant &value) override {
        _values.insert(key, value);
    }
    void remove(const QString &key) override { _values.remove(key); }
    void clear() override { _values.clear(); }

    const QHash<QString, QVariant> &values() const { return _values; }

private:
    QHash<QString, QVariant> _values;
};

} // namespace orvo
