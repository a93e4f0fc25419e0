/*
 * Runs a CSV export for a screen: the button or Ctrl+E calls start(), which launches _run(). That
 * asks for a path, lets a PagedExport fetch the pages and write the file, and ends with a notice.
 * _running admits one run at a time, and _export is the exporter that the progress display and its
 * cancel button refer to.
 */
#include "screens/csv_export.h"

#include "context/orvo_app_state.h"
#include "data/api/api_errors.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "platform/save_dialog.h"
#include "screens/screen_support.h"
#include "utils/guarded_task.h"
#include "widgets/export_progress.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"

#include <QFileInfo>
#include <QShortcut>

#include <exception>

namespace orvo {

QCoro::Task<> ExportMoneyPlaces::learn(ApiService &api) {
    try {
        // The service stores the places the balance states in the session.
        co_await api.getBalance();
    } catch (const std::exception &) {
        // The pages themselves will say whether the server is there.
    }
    // Read after a failed request too; the places are then whatever the session gives without a
    // new balance.
    _places = SessionManager::instance().getDecimalPlaces();
}

CsvExport::CsvExport(QWidget *screen, std::function<CsvExportJob()> job)
    : QObject(screen)
    , _screen(screen)
    , _job(std::move(job))
    , _button(new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm))
    , _progress(new ExportProgress(screen, [this] {
        // The button's callback is made before the first export exists, hence the test.
        if (_export) _export->cancel();
    })) {
    _button->setLeadingIcon(QStringLiteral("download"));
    _button->setOnPressed([this] { start(); });
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), screen);
    // Works from anywhere in the screen's window, whichever widget has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &CsvExport::start);
    retranslate();
}

// Fallbacks are decoded as UTF-8 because some contain characters such as "…".
QString CsvExport::_t(const char *key, const char *fallback) const {
    return OrvoAppState::of(_screen).t(QLatin1String(key), QString::fromUtf8(fallback));
}

void CsvExport::retranslate() {
    _button->setLabel(_t("export.button", "Export CSV"));
    _progress->setCancelLabel(_t("common.cancel", "Cancel"));
    if (_progress->isVisible()) _showProgress();
}

void CsvExport::start() {
    // A second press is dropped, also while the save dialog is still open.
    if (_running) return;
    runDetached(_run());
}

void CsvExport::_showProgress() {
    if (!_export) return;
    // A total of 0 means the number of pages is not known yet, so no count is shown. With 3 of 12
    // done the text ends in "page 3 of 12".
    const int total = _export->totalPages();
    const QString text = total == 0 ? _t("export.starting", "Exporting…")
                                    : _t("export.progress", "Exporting… page %1 of %2")
                                          .arg(_export->pagesDone())
                                          .arg(total);
    _progress->setProgress(text, _export->pagesDone(), total);
}

void CsvExport::_notify(const QString &text) {
    Notice::show(_screen->window(), text);
}

QCoro::Task<> CsvExport::_run() {
    // Set before the first suspension; otherwise another press could start a second run while the
    // dialog waits.
    _running = true;
    // Taken once per run, before the dialog opens, so file name, columns and header belong to the
    // same moment.
    const CsvExportJob job = _job();
    SaveRequest request{_t("export.save_title", "Save CSV file"), job.fileName,
                        _t("export.csv_files", "CSV files") + QStringLiteral(" (*.csv)"),
                        QStringLiteral("csv")};
    const std::optional<QString> path =
        co_await guarded(this, SaveDialog::instance().choosePath(_screen, std::move(request)));
    // Without a path no exporter is made and no notice appears. The flag must be cleared here, or
    // start() would ignore later presses.
    if (!path) {
        _running = false;
        co_return;
    }

    _export = new PagedExport(job.columns, job.header, job.fetch, this);
    // Once cancelled, the display goes at the next progress signal, without waiting for run() to
    // return.
    connect(_export, &PagedExport::progressed, this, [this] {
        if (_export->isCancelled())
            _progress->hide();
        else
            _showProgress();
    });
    _showProgress();
    _progress->show();
    QString outcome;
    try {
        const PagedExport::Result result = co_await guarded(this, _export->run(*path));
        // Name and row count go in through one arg() call, so a file name containing "%2" is not
        // taken for the second placeholder.
        if (result.outcome == PagedExport::Outcome::Saved)
            outcome = _t("export.saved", "Saved %1 (rows: %2)")
                          .arg(QFileInfo(*path).fileName(), QString::number(result.rows));
        else if (result.outcome == PagedExport::Outcome::Cancelled)
            outcome = _t("export.cancelled", "Export cancelled");
        else
            outcome = _t("export.save_failed", "Could not save the file: %1").arg(result.error);
    } catch (const ApiException &failure) {
        // Failures of the API get a message of their own; other exceptions end in the general
        // "Unknown error".
        outcome = _t("export.failed", "Export failed: %1")
                      .arg(errorMessageFor(failure, translatorOf(_screen)));
    } catch (const std::exception &) {
        outcome = _t("export.failed", "Export failed: %1")
                      .arg(_t("common.unknown_error", "Unknown error"));
    }
    // Deletion is left to the event loop, as the exporter may still be on the call stack that
    // resumed this coroutine.
    _export->deleteLater();
    _progress->hide();
    _running = false;
    _notify(outcome);
}

} // namespace orvo
