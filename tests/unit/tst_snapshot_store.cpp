/*
 * Exercises the on-disk store of saved views, and the small state object that tells whether a
 * screen is showing a saved copy. Server and user choose the file; the view name chooses the entry
 * inside it. Several cases open a second store on the same directory, so that what they read has
 * to come from the disk and not from the memory of the store that wrote it. The last two cases
 * follow SavedCopy through its states and touch no file.
 */
#include "data/repositories/saved_views.h"
#include "data/repositories/snapshot_store.h"
#include "utils/saved_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;

namespace {

const QString kServer = QStringLiteral("https://panel.example");
const QString kUser = QStringLiteral("demo");
// A fixed moment in UTC: the age and order of saves come from addSecs, not from the clock or the
// time zone of the machine.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Mixes a whole number, a text and a fraction so that a round trip covers all three. 12.5 is exact
// in binary, which lets the tests compare it without a tolerance.
JsonObject record(const QString &text) {
    JsonObject object;
    object.insert(QStringLiteral("id"), 7);
    object.insert(QStringLiteral("text"), text);
    object.insert(QStringLiteral("amount"), 12.5);
    return object;
}

// Plants a file without going through the store. The directory is made first because no store may
// have written yet, and the QFile closes on return, so the bytes are on hand before the next read.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSnapshotStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;

    // Lies one level below the temporary directory, so the store has to create it and its
    // permissions are the store's doing.
    QString directory() const { return _dir->filePath(QStringLiteral("snapshots")); }

private Q_SLOTS:
    // Runs before every case and every data row. Replacing the pointer deletes the previous
    // directory, so no file carries over.
    void init() { _dir = std::make_unique<QTemporaryDir>(); }

    void viewsComeBackInANewProcessAsTheyWereSaved() {
        {
            // The inner scope ends this store before the next one opens, as the end of a process
            // would.
            SnapshotStore store(directory());
            store.write(kServer, kUser, QStringLiteral("profile"), record(QStringLiteral("a")),
                        kNoon);
            store.write(kServer, kUser, QStringLiteral("orders"), record(QStringLiteral("b")),
                        kNoon.addSecs(60));
        }
        SnapshotStore store(directory());
        const auto profile = store.read(kServer, kUser, QStringLiteral("profile"));
        QVERIFY(profile);
        QCOMPARE(profile->data, JsonValue(record(QStringLiteral("a"))));
        QCOMPARE(profile->savedAt, kNoon);
        const auto orders = store.read(kServer, kUser, QStringLiteral("orders"));
        QVERIFY(orders);
        QCOMPARE(orders->data.toMap().value(QStringLiteral("amount")).toDouble(), 12.5);
        QCOMPARE(orders->savedAt, kNoon.addSecs(60));
        // The file exists by now, so this covers a missing entry rather than a missing file.
        QCOMPARE(store.read(kServer, kUser, QStringLiteral("wallet")), std::nullopt);
    }

    void eachServerAndUserHasAFileOfItsOwn() {
        SnapshotStore store(directory());
        store.write(kServer, kUser, QStringLiteral("profile"), record(QStringLiteral("a")), kNoon);
        // A path can be asked for before the user has saved anything, since asking does not need
        // the file to exist.
        const QString other = store.filePath(kServer, QStringLiteral("alice"));
        QVERIFY(other != store.filePath(kServer, kUser));
        QVERIFY(other != store.filePath(QStringLiteral("https://other.example"), kUser));
        QCOMPARE(store.read(kServer, QStringLiteral("alice"), QStringLiteral("profile")),
                 std::nullopt);
        // Neither the address nor the user name can be read off the disk.
        const QString name = QFileInfo(store.filePath(kServer, kUser)).fileName();
        QVERIFY(!name.contains(kUser));
        QVERIFY(!name.contains(QStringLiteral("panel")));
    }

    void fileIsReadableByTheUserOnly() {
        SnapshotStore store(directory());
        store.write(kServer, kUser, QStringLiteral("profile"), record(QStringLiteral("a")), kNoon);
        // Gathers every right beyond the owner's. On Unix a file of mode 0600 leaves nothing under
        // this mask, while 0644 would leave two read bits.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileInfo file(store.filePath(kServer, kUser));
        QVERIFY(file.exists());
        QCOMPARE(file.permissions() & others, QFileDevice::Permissions());
        QVERIFY(file.permissions() & QFileDevice::ReadOwner);
        QCOMPARE(QFileInfo(directory()).permissions() & others, QFileDevice::Permissions());
        // The file is replaced whole, never left beside a temporary copy.
        QCOMPARE(QDir(directory()).entryList(QDir::Files).size(), 1);
    }

    void unreadableFileIsIgnoredAndRemoved_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Cut off in the middle of a name, as a write that stopped halfway would leave it.
        QTest::newRow("not JSON") << QByteArray("{\"version\":1,\"views\":{\"prof");
        QTest::newRow("a list") << QByteArray("[1,2]");
        // The entry itself is well formed here, so the version number is the one reason to refuse
        // the file. The next row does the same with the number left out.
        QTest::newRow("a later version")
            << QByteArray("{\"version\":2,\"views\":{\"profile\":{\"saved_at\":"
                          "\"2026-03-01T12:00:00.000Z\",\"data\":{}}}}");
        QTest::newRow("no version")
            << QByteArray("{\"views\":{\"profile\":{\"saved_at\":\"2026-03-01T12:00:00.000Z\","
                          "\"data\":{}}}}");
        QTest::newRow("version as text") << QByteArray("{\"version\":\"1\",\"views\":{}}");
        QTest::newRow("views not an object") << QByteArray("{\"version\":1,\"views\":[]}");
    }
    void unreadableFileIsIgnoredAndRemoved() {
        QFETCH(QByteArray, bytes);
        SnapshotStore store(directory());
        const QString path = store.filePath(kServer, kUser);
        // The file appears after the store is built, so the store must look at the disk when it
        // reads, not only in its constructor.
        writeFile(path, bytes);
        QCOMPARE(store.read(kServer, kUser, QStringLiteral("profile")), std::nullopt);
        // Reading is what removes the file; no write has happened yet.
        QVERIFY(!QFile::exists(path));
        // The next save starts a good file again.
        store.write(kServer, kUser, QStringLiteral("profile"), record(QStringLiteral("a")), kNoon);
        QVERIFY(SnapshotStore(directory()).read(kServer, kUser, QStringLiteral("profile")));
    }

    // The file around the entry is valid in these rows: version 1 and an object of views. Only the
    // one entry is at fault, and reading it must give nothing instead of a view with a made-up
    // time or empty data.
    void entryWithoutTimeOrDataIsNoView_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("no time") << QByteArray("{\"data\":{}}");
        // The time has to parse as a date, not just be present as text.
        QTest::newRow("unreadable time") << QByteArray("{\"saved_at\":\"noon\",\"data\":{}}");
        QTest::newRow("no data") << QByteArray("{\"saved_at\":\"2026-03-01T12:00:00.000Z\"}");
        QTest::newRow("not an object") << QByteArray("7");
    }
    void entryWithoutTimeOrDataIsNoView() {
        QFETCH(QByteArray, entry);
        SnapshotStore store(directory());
        writeFile(store.filePath(kServer, kUser),
                  "{\"version\":1,\"views\":{\"profile\":" + entry + "}}");
        QCOMPARE(store.read(kServer, kUser, QStringLiteral("profile")), std::nullopt);
    }

    void capDropsTheViewsSavedLongestAgoFirst() {
        const JsonValue big(record(QString(300, QLatin1Char('x'))));
        // Measured from the written form, so the cap below follows the record if its fields
        // change. A third view would need over 300 bytes for its text alone, more than the 200
        // left over for names and times.
        const qint64 one = json::write(big).size();
        // Room for two of them with their names and times, never three.
        SnapshotStore store(directory(), 2 * one + 200);
        // The order of writing differs from the order of the times on purpose: dropping by write
        // order would lose b, while dropping by saved time loses a.
        store.write(kServer, kUser, QStringLiteral("b"), big, kNoon.addSecs(10));
        store.write(kServer, kUser, QStringLiteral("a"), big, kNoon);
        store.write(kServer, kUser, QStringLiteral("c"), big, kNoon.addSecs(20));
        SnapshotStore reread(directory(), 2 * one + 200);
        QCOMPARE(reread.read(kServer, kUser, QStringLiteral("a")), std::nullopt);
        QVERIFY(reread.read(kServer, kUser, QStringLiteral("b")));
        QVERIFY(reread.read(kServer, kUser, QStringLiteral("c")));
        QVERIFY(QFileInfo(store.filePath(kServer, kUser)).size() <= 2 * one + 200);
    }

    void viewLargerThanTheCapIsNotKept() {
        // The text alone is 400 bytes against a cap of 256, so no amount of dropping other views
        // could make room. Not even an empty file may stay behind.
        SnapshotStore store(directory(), 256);
        store.write(kServer, kUser, QStringLiteral("big"),
                    JsonValue(record(QString(400, QLatin1Char('x')))), kNoon);
        QCOMPARE(store.read(kServer, kUser, QStringLiteral("big")), std::nullopt);
        QVERIFY(!QFile::exists(store.filePath(kServer, kUser)));
    }

    // A view too large to keep goes unsaved on its own: the other views stay, and no older copy
    // of it is shown in its place.
    void viewLargerThanTheCapLeavesTheOtherViews() {
        const JsonValue small(record(QStringLiteral("a")));
        SnapshotStore store(directory(), 512);
        store.write(kServer, kUser, QStringLiteral("profile"), small, kNoon);
        store.write(kServer, kUser, QStringLiteral("orders"), small, kNoon.addSecs(10));
        // Profile now has the oldest time, so plain oldest-first dropping would remove it to make
        // room for a view that cannot fit anyway. The 600-byte text exceeds the cap by itself, so
        // only orders goes, along with its earlier small copy.
        store.write(kServer, kUser, QStringLiteral("orders"),
                    JsonValue(record(QString(600, QLatin1Char('x')))), kNoon.addSecs(20));
        SnapshotStore reread(directory(), 512);
        const auto profile = reread.read(kServer, kUser, QStringLiteral("profile"));
        QVERIFY(profile);
        QCOMPARE(profile->data, small);
        QCOMPARE(reread.read(kServer, kUser, QStringLiteral("orders")), std::nullopt);
    }

    void eraseAllRemovesEveryFile() {
        SnapshotStore store(directory());
        store.write(kServer, kUser, QStringLiteral("profile"), record(QStringLiteral("a")), kNoon);
        store.write(kServer, QStringLiteral("alice"), QStringLiteral("profile"),
                    record(QStringLiteral("b")), kNoon);
        // Takes no server or user, so it must reach files of users other than the one last
        // written.
        store.eraseAll();
        QVERIFY(!QFile::exists(store.filePath(kServer, kUser)));
        QVERIFY(!QFile::exists(store.filePath(kServer, QStringLiteral("alice"))));
        // Asks the same store object, so views it may hold in memory must be gone as well as the
        // files.
        QCOMPARE(store.read(kServer, kUser, QStringLiteral("profile")), std::nullopt);
    }

    void savedCopyFollowsTheLiveLoad() {
        SavedCopy copy;
        QVERIFY(!copy.isShown());
        // The newer time is taken first, so savedAt has to move back from 12:01 to 12:00 when the
        // older view arrives.
        QVERIFY(copy.take(kNoon.addSecs(60)));
        QVERIFY(copy.take(kNoon));
        // The oldest of the views shown is the time the notice gives.
        QCOMPARE(copy.savedAt(), kNoon);
        QCOMPARE(copy.state(), SavedCopy::State::Updating);
        // This call both asks and acts. While Updating it answers false and changes nothing; from
        // Offline it answers true and moves the state back to Updating, as the checks below show.
        QVERIFY(!copy.reloading());
        copy.loadFailed();
        QCOMPARE(copy.state(), SavedCopy::State::Offline);
        QVERIFY(copy.reloading());
        QCOMPARE(copy.state(), SavedCopy::State::Updating);
        copy.replaceByLive();
        QCOMPARE(copy.state(), SavedCopy::State::None);
        // A failed reload after live data shows no saved copy again.
        copy.loadFailed();
        QCOMPARE(copy.state(), SavedCopy::State::None);
    }

    void lateReadAfterLiveDataIsDropped() {
        SavedCopy copy;
        // Live data can win the race against the disk. From then on take refuses, and its false
        // result tells the caller not to show the copy.
        copy.replaceByLive();
        QVERIFY(!copy.take(kNoon));
        QVERIFY(!copy.isShown());
    }
};

// Makes a core application without a GUI, which is enough for files and JSON. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSnapshotStore)
#include "tst_snapshot_store.moc"
