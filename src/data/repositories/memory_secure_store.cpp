/*
 * Holds secrets in a hash in process memory; each operation first checks the availability switch
 * and touches no entry when it is off.
 */
#include "data/repositories/secure_store.h"

namespace orvo {

void MemorySecureStore::_checkAvailable() const {
    if (!_available) throw SecureStoreError("The credential store is not available");
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key) {
    // Thrown inside the coroutine, so the caller meets the error on awaiting the task.
    _checkAvailable();
    const auto it = _entries.constFind(key);
    if (it == _entries.cend()) co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value) {
    _checkAvailable();
    _entries.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key) {
    _checkAvailable();
    _entries.remove(key);
    co_return;
}

} // namespace orvo
