/*
 * Stores secrets in the system keychain through QtKeychain, offering its signal-based jobs as
 * coroutines. Each operation builds a job on its own coroutine frame, lets _run configure, start
 * and await it, and only then looks at the job's error.
 */
#include "data/repositories/secure_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace orvo {
namespace {

class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service)
        : _service(std::move(service)) {}

    QCoro::Task<std::optional<QString>> read(QString key) override {
        QKeychain::ReadPasswordJob job(_service);
        co_await _run(job, key);
        // A missing entry is a normal answer, so it must be sorted out before _throwOnError, which
        // would throw for it.
        if (job.error() == QKeychain::EntryNotFound) co_return std::nullopt;
        _throwOnError(job);
        co_return job.textData();
    }

    QCoro::Task<> write(QString key, QString value) override {
        QKeychain::WritePasswordJob job(_service);
        job.setTextData(value);
        co_await _run(job, key);
        _throwOnError(job);
    }

    QCoro::Task<> remove(QString key) override {
        QKeychain::DeletePasswordJob job(_service);
        co_await _run(job, key);
        // Removing an entry that isn't there counts as success, so remove can be repeated.
        if (job.error() != QKeychain::EntryNotFound) _throwOnError(job);
    }

private:
    static QCoro::Task<> _run(QKeychain::Job &job, QString key) {
        // The job is a local of the calling coroutine, which destroys it; a job that also deleted
        // itself would be destroyed twice.
        job.setAutoDelete(false);
        // A token must never land on disk in the clear, so the library's fallback stays off.
        job.setInsecureFallback(false);
        job.setKey(key);
        // Some back ends finish inside start(); waiting for the signal then would never resume.
        bool finished = false;
        // Must be connected before start(), or a signal sent from inside start() would be missed.
        QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
        job.start();
        if (!finished) co_await qCoro(&job, &QKeychain::Job::finished);
    }

    static void _throwOnError(const QKeychain::Job &job) {
        if (job.error() != QKeychain::NoError)
            throw SecureStoreError(job.errorString().toStdString());
    }

    QString _service;
};

} // namespace

std::unique_ptr<SecureStore> makeKeychainSecureStore(const QString &service) {
    return std::make_unique<KeychainSecureStore>(service);
}

} // namespace orvo
