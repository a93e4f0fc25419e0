#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace orvo {

// The operating system's credential store could not be used (no keyring service, locked, refused).
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One secret per key. Reads answer std::nullopt for a missing entry and throw SecureStoreError
// when the store itself is unusable, so callers can tell "signed out" from "cannot tell".
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The desktop's credential store through QtKeychain, never with its plain-text fallback.
std::unique_ptr<SecureStore> makeKeychainSecureStore(const QString &service);

class MemorySecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Simulates a desktop without a credential service: every call throws.
    void setAvailable(bool available) { _available = available; }
    const QHash<QString, QString> &entries() const { return _entries; }

private:
    void _checkAvailable() const;

    QHash<QString, QString> _entries;
    bool _available = true;
};

} // namespace orvo
