/*
 * Opens the native save dialog over a window and plays the user's part. ask runs the dialog's
 * coroutine and writes its result into an Answer on the test's stack, openDialog waits for the
 * dialog to appear under the window, and the test then accepts it, rejects it or destroys the
 * window. The Answer is declared before the task, so it outlives the coroutine that writes to it.
 */
#include "platform/save_dialog.h"
#include "ui_fixture.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace orvo;

namespace {

// Runs the dialog's task and keeps its answer once it has one.
struct Answer {
    // Tells a cancelled dialog from one still open, since path is empty in both cases.
    bool done = false;
    std::optional<QString> path;
};

// The file name is taken by value so that the coroutine keeps its own copy while suspended; the
// window and the answer are the caller's to keep alive.
QCoro::Task<> ask(QWidget *window, Answer &answer, QString folderFile) {
    answer.path = co_await NativeSaveDialog().choosePath(
        window, SaveRequest{QStringLiteral("Save CSV file"), folderFile,
                            QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")});
    answer.done = true;
}

QFileDialog *openDialog(const QWidget &window) {
    QFileDialog *dialog = nullptr;
    // QTRY_VERIFY leaves its function with a bare return on failure, which a function returning a
    // pointer cannot contain; the lambda gives it a void one.
    [&] { QTRY_VERIFY((dialog = window.findChild<QFileDialog *>()) && dialog->isVisible()); }();
    return dialog;
}

} // namespace

// The system's save dialog as the exports open it: what it proposes, and its three endings.
class SaveDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void proposesTheNameAndAnswersThePathChosen() {
        QWidget window;
        window.show();
        Answer answer;
        auto task = ask(&window, answer, QStringLiteral("orders-2026-12-15.csv"));
        QFileDialog *dialog = openDialog(window);
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save CSV file"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV files (*.csv)")});
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QStringLiteral("orders-2026-12-15.csv"));

        dialog->setDirectory(_dir.path());
        // Typed without an extension, so the default suffix has to turn "mine" into "mine.csv".
        dialog->selectFile(QStringLiteral("mine"));
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // cast changes access and not the code that runs.
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own check of the name runs
        QTRY_VERIFY(answer.done);
        QCOMPARE(answer.path, _dir.filePath(QStringLiteral("mine.csv")));
        QTRY_VERIFY(!window.findChild<QFileDialog *>());
    }

    void cancellingAnswersNothing() {
        QWidget window;
        window.show();
        Answer answer;
        auto task = ask(&window, answer, QStringLiteral("x.csv"));
        QFileDialog *dialog = openDialog(window);
        QVERIFY(dialog);
        dialog->reject();
        QTRY_VERIFY(answer.done);
        QCOMPARE(answer.path, std::nullopt);
    }

    // The window closed under the open dialog: the wait ends instead of hanging for ever.
    void aWindowGoneWithTheDialogAnswersNothing() {
        auto window = std::make_unique<QWidget>();
        window->show();
        Answer answer;
        auto task = ask(window.get(), answer, QStringLiteral("x.csv"));
        QVERIFY(openDialog(*window));
        window.reset();
        QTRY_VERIFY(answer.done);
        QCOMPARE(answer.path, std::nullopt);
    }
};

QTEST_MAIN(SaveDialogTest)
#include "tst_save_dialog.moc"
