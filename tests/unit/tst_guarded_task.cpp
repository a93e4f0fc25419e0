#include "coro_wait.h"
#include "utils/guarded_task.h"

#include <QCoroTimer>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace orvo;

namespace {

// Waits a little, as a request does, then gives 7 or fails.
QCoro::Task<int> slowValue(bool fails) {
    QTimer timer;
    timer.start(20);
    co_await timer;
    if (fails) throw std::runtime_error("request failed");
    co_return 7;
}

} // namespace

class TestGuardedTask : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the awaiting code sees, by whether the owner outlived the wait and whether the call
    // failed: a gone owner always wins, so no handler runs on a destroyed object.
    void awaitedCallsReachOnlyALiveOwner_data() {
        QTest::addColumn<bool>("ownerStays");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("seen");
        QTest::newRow("value") << true << false << "7";
        QTest::newRow("failure") << true << true << "request failed";
        QTest::newRow("owner gone") << false << false << "owner gone";
        QTest::newRow("owner gone and failure") << false << true << "owner gone";
    }
    void awaitedCallsReachOnlyALiveOwner() {
        QFETCH(bool, ownerStays);
        QFETCH(bool, fails);
        QFETCH(QString, seen);
        auto owner = std::make_unique<QObject>();
        if (!ownerStays) QTimer::singleShot(5, owner.get(), [&owner] { owner.reset(); });
        QString got;
        try {
            got = QString::number(test::await(guarded(owner.get(), slowValue(fails))));
        } catch (const OwnerGone &) {
            got = QStringLiteral("owner gone");
        } catch (const std::exception &error) {
            got = QString::fromUtf8(error.what());
        }
        QCOMPARE(got, seen);
    }

    // Detached work ends quietly on a gone owner and on an unforeseen failure, and runs to the
    // end otherwise.
    void detachedWorkEndsQuietly() {
        int finished = 0;
        auto owner = std::make_unique<QObject>();
        auto work = [&finished](QObject *of, bool fails) -> QCoro::Task<> {
            co_await guarded(of, slowValue(fails));
            ++finished;
        };
        runDetached(work(owner.get(), false));
        runDetached(work(owner.get(), true));
        auto doomed = std::make_unique<QObject>();
        runDetached(work(doomed.get(), false));
        doomed.reset();
        QTRY_COMPARE(finished, 1);
        QTest::qWait(50);
        QCOMPARE(finished, 1);
    }
};

QTEST_GUILESS_MAIN(TestGuardedTask)
#include "tst_guarded_task.moc"
