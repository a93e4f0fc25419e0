/*
 * Checks where SessionManager keeps each value, when it asks the secure store for the token and
 * what outlives signing out, wiping or a failing store. Most tests run against two in-memory
 * stores that init creates afresh and hands to the session, and look into them through plain
 * pointers kept on the side. Values are often planted in the preferences before the session first
 * reads them, since the order of those steps is what is being tested. The last test leaves the
 * memory stores for a settings file in a temporary folder.
 */
#include "coro_wait.h"
#include "data/repositories/session_manager.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;
using orvo::test::await;

namespace {

// Counts the questions put to the store.
class CountingSecureStore : public MemorySecureStore {
public:
    // Not a coroutine itself: it counts as soon as it is called and passes on the base class's
    // task. A read is therefore counted even if the store is unavailable or the task is not
    // awaited.
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        return MemorySecureStore::read(std::move(key));
    }

    // Goes up for the life of the store, so a test that cares about one call compares the values
    // before and after it.
    int reads = 0;
};

} // namespace

class TestSessionManager : public QObject {
    Q_OBJECT

    MemoryPreferencesStore *_prefs = nullptr;
    // Like _prefs, a view of an object that _session owns. Both are valid only as long as the
    // session that init made, and init replaces all three together.
    CountingSecureStore *_secure = nullptr;
    std::unique_ptr<SessionManager> _session;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so nothing stored by one row
    // can reach the next.
    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        auto secure = std::make_unique<CountingSecureStore>();
        // The pointers have to be taken before the moves below, which leave the local owners
        // empty.
        _prefs = prefs.get();
        _secure = secure.get();
        _session = std::make_unique<SessionManager>(std::move(prefs), std::move(secure));
    }

    void serverUrlIsTrimmedOfBlanksAndOneSlash_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        // The slash is followed by blanks, so trimming has to come first; looking for a slash at
        // the very end of the raw text would not find it.
        QTest::newRow("blanks and slash") << "  https://panel.example/  "
                                          << "https://panel.example";
        // Only one slash is taken off, so the result may still end in one.
        QTest::newRow("two slashes keep one") << "https://panel.example//"
                                              << "https://panel.example/";
        QTest::newRow("plain") << "http://127.0.0.1:8787"
                               << "http://127.0.0.1:8787";
    }
    void serverUrlIsTrimmedOfBlanksAndOneSlash() {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        _session->saveServerUrl(input);
        QCOMPARE(_session->getServerUrl(), stored);
    }

    void sessionRoundTripKeepsTokenOutOfPreferences() {
        await(_session->saveSession(QStringLiteral("tok-123"), QStringLiteral("demo")));
        QCOMPARE(await(_session->getToken()), QStringLiteral("tok-123"));
        QCOMPARE(_session->getUsername(), QStringLiteral("demo"));
        // The token is readable through the session at this point, so its absence here shows that
        // it came from the secure store.
        QVERIFY(!_prefs->values().contains(QStringLiteral("auth_token")));

        // Saved before signing out to show that clearSession removes the token and the user name
        // but leaves the server address for the next sign-in.
        _session->saveServerUrl(QStringLiteral("https://panel.example"));
        await(_session->clearSession());
        QCOMPARE(await(_session->getToken()), std::nullopt);
        QCOMPARE(_session->getUsername(), std::nullopt);
        QCOMPARE(_session->getServerUrl(), QStringLiteral("https://panel.example"));
    }

    void unavailableCredentialStoreFailsSaveAndNeverWritesPlainText() {
        _secure->setAvailable(false);
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, await(_session->saveSession(
                                                       QStringLiteral("t"), QStringLiteral("u"))));
        // Empty means the user name was not written either: a failed save leaves no half-stored
        // session behind.
        QVERIFY(_prefs->values().isEmpty());
        // Reading from an unavailable store counts as having no token and does not throw, unlike
        // saving.
        QCOMPARE(await(_session->getToken()), std::nullopt);
        // Signing out still completes.
        await(_session->clearSession());
    }

    // An older form of the token sits in the preferences as a prefix followed by base64 of its
    // UTF-8 bytes. An invalid QVariant as the expected value stands for a token that must be
    // refused.
    void legacyToken_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("expected");
        // The letter ø takes two bytes in UTF-8, so decoding the bytes as Latin-1 would give a
        // different token and fail the row.
        QTest::newRow("valid") << "orvo_tk_" + QString::fromLatin1(QByteArray("tøken").toBase64())
                               << QVariant(QStringLiteral("tøken"));
        QTest::newRow("no prefix")
            << QString::fromLatin1(QByteArray("token").toBase64()) << QVariant();
        QTest::newRow("bad base64") << QStringLiteral("orvo_tk_@@@") << QVariant();
        // The base64 is sound here and the fault lies one step later: the bytes FF and FE do not
        // occur in UTF-8.
        QTest::newRow("invalid utf-8")
            << "orvo_tk_" + QString::fromLatin1(QByteArray("\xff\xfe").toBase64()) << QVariant();
    }
    void legacyToken() {
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);
        _prefs->setValue(QStringLiteral("auth_token"), stored);
        const auto token = await(_session->getToken());
        if (!expected.isValid()) {
            QCOMPARE(token, std::nullopt);
            // A refused token must not be carried over into the secure store, not even in damaged
            // form.
            QVERIFY(_secure->entries().isEmpty());
            return;
        }
        QCOMPARE(token, expected.toString());
        // The first read moves a valid token: it is now in the secure store under the same key,
        // and the plain copy is gone from the preferences.
        QCOMPARE(_secure->entries().value(QStringLiteral("auth_token")), expected.toString());
        QVERIFY(!_prefs->values().contains(QStringLiteral("auth_token")));
        // The second read can no longer use the preferences, so it proves that the moved token is
        // found in its new place.
        QCOMPARE(await(_session->getToken()), expected.toString());
    }

    // A start that knows the store holds no token does not ask it; every other start does.
    void tokenStoreIsAskedOnlyWhenItMayHoldAToken_data() {
        // A list of steps separated by a comma and a blank, played in order before the read that
        // is measured. The text of a step has to match a branch in the test below; an unknown one
        // would be passed over silently.
        QTest::addColumn<QString>("history");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QVariant>("token");
        QTest::newRow("first start") << "" << true << QVariant();
        // The earlier read found nothing and that result was remembered, so the second one can
        // answer without the store.
        QTest::newRow("after a start that found none") << "looked" << false << QVariant();
        QTest::newRow("after signing out") << "signed in, out" << false << QVariant();
        QTest::newRow("signed in") << "signed in" << true << QVariant(QStringLiteral("tok"));
        // Wiping also removes the remembered answer, so the session is back to not knowing and has
        // to ask.
        QTest::newRow("after wiping everything") << "signed in, wiped" << true << QVariant();
        // A settings file may give a boolean back as text, so the word false has to count as false
        // and not as some value that is present.
        QTest::newRow("flag as text, from a settings file")
            << "flag text false" << false << QVariant();
        // Signing out has noted that the store is empty, but a token in the preferences must still
        // be noticed and moved, which overrides that note.
        QTest::newRow("legacy token after signing out")
            << "signed in, out, legacy" << true << QVariant(QStringLiteral("tøken"));
        // A failed read says nothing about what the store holds, so it must not be remembered as
        // finding no token.
        QTest::newRow("store unusable at the last start")
            << "unusable, looked" << true << QVariant();
    }
    void tokenStoreIsAskedOnlyWhenItMayHoldAToken() {
        QFETCH(QString, history);
        QFETCH(bool, asked);
        QFETCH(QVariant, token);
        for (const QString &step : history.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            if (step == "looked") {
                await(_session->getToken());
            } else if (step == "signed in") {
                await(_session->saveSession(QStringLiteral("tok"), QStringLiteral("u")));
            } else if (step == "out") {
                await(_session->clearSession());
            } else if (step == "wiped") {
                await(_session->clearAll());
            } else if (step == "flag text false") {
                _prefs->setValue(QStringLiteral("auth_token_in_store"), QStringLiteral("false"));
            } else if (step == "legacy") {
                _prefs->setValue(QStringLiteral("auth_token"),
                                 "orvo_tk_" + QString::fromLatin1(QByteArray("tøken").toBase64()));
            } else if (step == "unusable") {
                _secure->setAvailable(false);
            }
        }
        // Undoes the "unusable" step, so the measured read meets a working store and depends only
        // on what was remembered from before.
        _secure->setAvailable(true);
        // The steps may have read the store themselves, so only the difference from here on
        // counts.
        const int readsBefore = _secure->reads;
        const auto read = await(_session->getToken());
        QCOMPARE(_secure->reads - readsBefore, asked ? 1 : 0);
        QCOMPARE(read, token.isValid() ? std::optional(token.toString()) : std::nullopt);
        QVERIFY(!_prefs->values().contains(QStringLiteral("auth_token")));
    }

    // The allowed range is 2 to 4: 7 comes down to 4, 0 goes up to 2, and 3 stays.
    void decimalPlacesAreClamped_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::newRow("7") << 7 << 4;
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("3") << 3 << 3;
    }
    void decimalPlacesAreClamped() {
        QFETCH(int, given);
        QFETCH(int, kept);
        _session->setDecimalPlaces(given);
        QCOMPARE(_session->getDecimalPlaces(), kept);
        // The limited value is what gets stored, so a later start does not meet the number that
        // was out of range.
        QCOMPARE(_prefs->value(QStringLiteral("money_decimal_places")).toInt(), kept);
    }

    void storedDecimalPlacesLoadAfterFirstRead_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("afterLoad");
        QTest::newRow("3") << QVariant(3) << 3;
        QTest::newRow("text 4, as INI files give back") << QVariant(QStringLiteral("4")) << 4;
        // A stored number out of range is dropped in favour of the default 2. It is not pulled to
        // 4, as setDecimalPlaces would do with the same 5.
        QTest::newRow("5 is ignored") << QVariant(5) << 2;
        QTest::newRow("garbage is ignored") << QVariant(QStringLiteral("x")) << 2;
    }
    void storedDecimalPlacesLoadAfterFirstRead() {
        QFETCH(QVariant, stored);
        QFETCH(int, afterLoad);
        _prefs->setValue(QStringLiteral("money_decimal_places"), stored);
        // The first call answers with the default at once and the stored value arrives later. A
        // caller that reads only once may therefore show 2 while 3 or 4 is stored.
        QCOMPARE(_session->getDecimalPlaces(), 2);
        // Runs the event loop while it repeats the call, which is what lets the pending load
        // finish.
        QTRY_COMPARE(_session->getDecimalPlaces(), afterLoad);
    }

    void serverValueWinsOverAStillPendingLoad() {
        _prefs->setValue(QStringLiteral("money_decimal_places"), 4);
        // This read matters for its side effect: it starts the load that is still pending when the
        // value is set.
        QCOMPARE(_session->getDecimalPlaces(), 2);
        _session->setDecimalPlaces(3);
        // Setting 3 has also stored 3. Putting 4 back gives the late load a different value to
        // find; otherwise it would read 3 and the test could not tell whether the load had won.
        _prefs->setValue(QStringLiteral("money_decimal_places"), 4);
        QTest::qWait(10);
        QCOMPARE(_session->getDecimalPlaces(), 3);
    }

    void pendingDeposit_data() {
        QTest::addColumn<QVariant>("uid");
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<QVariant>("expectedUid");
        // The identifier is kept in a preference of its own as well as inside the record. Where
        // they differ the separate one wins, so "other" is replaced by "uid-1".
        QTest::newRow("stored uid overrides record")
            << QVariant(QStringLiteral("uid-1"))
            << QVariant(QStringLiteral(R"({"request_uid":"other","status":"pending"})"))
            << QVariant(QStringLiteral("uid-1"));
        QTest::newRow("json array")
            << QVariant(QStringLiteral("uid-1")) << QVariant(QStringLiteral("[1]")) << QVariant();
        QTest::newRow("broken json")
            << QVariant(QStringLiteral("uid-1")) << QVariant(QStringLiteral("{")) << QVariant();
        // Identifier and record are needed together; either one alone counts as no pending
        // deposit, as this row and the next show.
        QTest::newRow("only uid") << QVariant(QStringLiteral("uid-1")) << QVariant() << QVariant();
        QTest::newRow("only json") << QVariant() << QVariant(QStringLiteral("{}")) << QVariant();
    }
    void pendingDeposit() {
        QFETCH(QVariant, uid);
        QFETCH(QVariant, json);
        QFETCH(QVariant, expectedUid);
        // An invalid QVariant means the key is not written at all, which is different from storing
        // an empty value.
        if (uid.isValid()) _prefs->setValue(QStringLiteral("pending_deposit_uid"), uid);
        if (json.isValid()) _prefs->setValue(QStringLiteral("pending_deposit_json"), json);
        const auto record = _session->getPendingDeposit();
        if (!expectedUid.isValid()) {
            QCOMPARE(record, std::nullopt);
            return;
        }
        QVERIFY(record);
        QCOMPARE(record->value(QStringLiteral("request_uid")).toString(), expectedUid.toString());
        QCOMPARE(record->value(QStringLiteral("status")).toString(), QStringLiteral("pending"));
    }

    void pendingDepositRoundTripKeepsOrderAndRealsThenClears() {
        const JsonObject record{{QStringLiteral("request_uid"), QStringLiteral("abc")},
                                {QStringLiteral("payment_url"), QCborValue(nullptr)},
                                {QStringLiteral("amount_requested"), 25.0}};
        _session->savePendingDeposit(QStringLiteral("abc"), record);
        QCOMPARE(_session->getPendingDepositUid(), QStringLiteral("abc"));
        // Compares the exact text, since that shows three things at once: the members keep their
        // order, which is not alphabetical, the null member is kept, and 25.0 does not turn into
        // 25.
        QCOMPARE(json::write(*_session->getPendingDeposit()),
                 QByteArray(R"({"request_uid":"abc","payment_url":null,"amount_requested":25.0})"));
        _session->clearPendingDeposit();
        QCOMPARE(_session->getPendingDeposit(), std::nullopt);
        QCOMPARE(_session->getPendingDepositUid(), std::nullopt);
    }

    void clearAllWipesPreferencesButKeepsDecimalPlacesInMemory() {
        _session->setDecimalPlaces(3);
        _prefs->setValue(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        _prefs->setValue(QStringLiteral("translations_en"), QStringLiteral("{}"));
        // A token in the old form, planted so that wiping has to deal with the preferences and the
        // secure store in the same run.
        _prefs->setValue(QStringLiteral("auth_token"), QStringLiteral("orvo_tk_dA=="));
        await(_session->saveSession(QStringLiteral("t"), QStringLiteral("u")));
        await(_session->clearAll());
        QVERIFY(_prefs->values().isEmpty());
        QVERIFY(_secure->entries().isEmpty());
        // The stored number is gone by now, as the preferences are empty, so this 3 can only come
        // from memory.
        QCOMPARE(_session->getDecimalPlaces(), 3);
    }

    void settingsThatCannotBeSavedAreReportedOnce_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("writable folder: saved, nothing reported") << true;
        QTest::newRow("folder cannot be made: one report") << false;
    }
    void settingsThatCannotBeSavedAreReportedOnce() {
        QFETCH(bool, writable);
        const QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        if (!writable) {
            // A file where the folder should be: not even the superuser can make the folder.
            QFile blocker(config);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // Has to come before the session is created, because QSettings takes up a changed path
        // only in objects constructed afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        const QString file = config + QStringLiteral("/Orvo Client/Orvo Client.conf");
        // With no preferences store passed in, the session uses the settings file under the path
        // set above, so real writes can succeed or fail.
        SessionManager session(nullptr, std::make_unique<MemorySecureStore>());
        QSignalSpy reports(&session, &SessionManager::preferencesNotSaved);

        session.saveServerUrl(QStringLiteral("https://panel.example"));
        session.saveLocale(QStringLiteral("de"));
        // Gives the event loop a turn after two changes, and again after a third one, so a failing
        // folder has more than one chance to be reported.
        QTest::qWait(0);
        session.saveLocale(QStringLiteral("fr"));
        QTest::qWait(0);

        // Nothing else changes: what was set reads back while the program runs.
        QCOMPARE(session.getLocale(), QStringLiteral("fr"));
        if (writable) {
            QCOMPARE(reports.count(), 0);
            QVERIFY(!session.preferencesFailure());
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QVERIFY(saved.readAll().contains("app_locale=fr"));
            return;
        }
        // Several changes failed to reach the file, but only the first failure is announced.
        QCOMPARE(reports.count(), 1);
        const QString reason = reports.constFirst().constFirst().toString();
        // The file named config stands where a folder is needed, so the system's own reason for
        // the failed path is expected after the file name.
        QCOMPARE(reason, file + QStringLiteral(": Not a directory"));
        // The reason stays available after the signal, for a listener that connects too late to
        // receive it.
        QCOMPARE(session.preferencesFailure(), reason);
    }
};

QTEST_GUILESS_MAIN(TestSessionManager)
#include "tst_session_manager.moc"
