#include "coro_wait.h"
#include "data/repositories/secure_store.h"

#include <QtTest>

using namespace orvo;
using orvo::test::await;

// Runs against the desktop's real credential store inside a private, unlocked keyring session.
class TestSessionKeyring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeReadDeleteRoundTrip() {
        auto store = makeKeychainSecureStore(QStringLiteral("Orvo Client Test"));
        const QString key = QStringLiteral("auth_token");
        await(store->write(key, QStringLiteral("secret-token")));
        QCOMPARE(await(store->read(key)), QStringLiteral("secret-token"));
        await(store->remove(key));
        QCOMPARE(await(store->read(key)), std::nullopt);
        // Deleting what is already gone is not an error.
        await(store->remove(key));
    }
};

QTEST_GUILESS_MAIN(TestSessionKeyring)
#include "tst_session_keyring.moc"
