#include "coro_wait.h"

#include "utils/paged_export.h"

#include <QCoroTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <stdexcept>

using namespace orvo;

namespace {

// Pages answered on the next turn of the event loop, as a server would, each listed as the
// record ids it holds; a page of the `failing` number throws.
class ScriptedPages : public QObject {
    Q_OBJECT

public:
    QList<QList<qint64>> pages;
    int reportedTotal = -1; // the page count each reply reports; the scripted count when -1
    int failing = 0;
    QList<int> asked;
    // Runs while a page is on its way, before it is answered.
    std::function<void(int page)> whileWaiting;

    PagedExport::FetchPage fetch() {
        return [this](int page) -> QCoro::Task<ExportPage> {
            asked.append(page);
            if (whileWaiting) whileWaiting(page);
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (page == failing) throw std::runtime_error("page failed");
            ExportPage reply;
            reply.totalPages = reportedTotal >= 0 ? reportedTotal : int(pages.size());
            for (qint64 id : pages.value(page - 1)) {
                reply.ids.append(id);
                reply.rows.append({QString::number(id), QStringLiteral("-%1.50").arg(id)});
            }
            co_return reply;
        };
    }
};

const QList<CsvColumn> kColumns{CsvColumn::Text, CsvColumn::Number};
const QStringList kHeader{QStringLiteral("ref"), QStringLiteral("amount")};

QByteArray fileOf(const QList<qint64> &ids) {
    CsvWriter writer(kColumns);
    writer.addHeader(kHeader);
    for (qint64 id : ids)
        writer.addRow({QString::number(id), QStringLiteral("-%1.50").arg(id)});
    return writer.bytes();
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPagedExport : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString path() const { return _dir.filePath(QStringLiteral("export.csv")); }

private Q_SLOTS:
    void init() { QFile::remove(path()); }

    // Every page in order, rows in the order received, and the progress after each page.
    void writesEveryPageInOrder() {
        ScriptedPages pages;
        pages.pages = {{9, 8}, {7, 6}, {5}};
        PagedExport run(kColumns, kHeader, pages.fetch());
        QList<std::pair<int, int>> progress;
        connect(&run, &PagedExport::progressed, this, [&] {
            progress.append({run.pagesDone(), run.totalPages()});
        });
        const PagedExport::Result result = test::await(run.run(path()));
        QCOMPARE(result.outcome, PagedExport::Outcome::Saved);
        QCOMPARE(result.rows, 5);
        QCOMPARE(pages.asked, (QList<int>{1, 2, 3}));
        QCOMPARE(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(readAll(path()), fileOf({9, 8, 7, 6, 5}));
    }

    // A new record while the list was read pushes the last row of page one onto page two.
    void aRowRepeatedAcrossPagesIsWrittenOnce() {
        ScriptedPages pages;
        pages.pages = {{9, 8}, {8, 7}, {6}};
        PagedExport run(kColumns, kHeader, pages.fetch());
        const PagedExport::Result result = test::await(run.run(path()));
        QCOMPARE(result.rows, 4);
        QCOMPARE(readAll(path()), fileOf({9, 8, 7, 6}));
    }

    // A server that promises more pages than it has: the first empty page ends the run.
    void anEmptyPageEndsTheRun() {
        ScriptedPages pages;
        pages.pages = {{3, 2}};
        pages.reportedTotal = 1000000;
        PagedExport run(kColumns, kHeader, pages.fetch());
        const PagedExport::Result result = test::await(run.run(path()));
        QCOMPARE(result.outcome, PagedExport::Outcome::Saved);
        QCOMPARE(pages.asked, (QList<int>{1, 2}));
        QCOMPARE(readAll(path()), fileOf({3, 2}));
    }

    void anEmptyListSavesTheHeaderAlone() {
        ScriptedPages pages;
        PagedExport run(kColumns, kHeader, pages.fetch());
        const PagedExport::Result result = test::await(run.run(path()));
        QCOMPARE(result.rows, 0);
        QCOMPARE(readAll(path()), fileOf({}));
    }

    // Cancel while a page is on its way: that page is dropped, no later one is asked for and no
    // file is written, not even over an older one.
    void cancelStopsBeforeTheNextPageAndWritesNothing() {
        QFile old(path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older export");
        old.close();
        ScriptedPages pages;
        pages.pages = {{9}, {8}, {7}};
        PagedExport run(kColumns, kHeader, pages.fetch());
        pages.whileWaiting = [&run](int page) {
            if (page == 2) run.cancel();
        };
        const PagedExport::Result result = test::await(run.run(path()));
        QCOMPARE(result.outcome, PagedExport::Outcome::Cancelled);
        QVERIFY(run.isCancelled());
        QCOMPARE(pages.asked, (QList<int>{1, 2}));
        QCOMPARE(readAll(path()), QByteArray("older export"));
    }

    void aFailedPageEndsTheRunWithItsErrorAndWritesNothing() {
        ScriptedPages pages;
        pages.pages = {{9}, {8}, {7}};
        pages.failing = 2;
        PagedExport run(kColumns, kHeader, pages.fetch());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(run.run(path())));
        QCOMPARE(pages.asked, (QList<int>{1, 2}));
        QVERIFY(!QFile::exists(path()));
    }

    void aFailedWriteSaysWhy() {
        ScriptedPages pages;
        pages.pages = {{9}};
        PagedExport run(kColumns, kHeader, pages.fetch());
        const PagedExport::Result result =
            test::await(run.run(_dir.filePath(QStringLiteral("missing/export.csv"))));
        QCOMPARE(result.outcome, PagedExport::Outcome::WriteFailed);
        QCOMPARE(result.rows, 1);
        QVERIFY(!result.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPagedExport)
#include "tst_paged_export.moc"
