/*
 * Gathers a paged list into one CSV table and saves it at the end. run awaits one page at a time,
 * adds the records not yet written and emits progressed; cancel only sets a flag, which run checks
 * between its steps.
 */
#include "utils/paged_export.h"

#include "utils/guarded_task.h"

namespace orvo {

PagedExport::PagedExport(QList<CsvColumn> columns, QStringList header, FetchPage fetch,
                         QObject *parent)
    : QObject(parent)
    , _writer(std::move(columns))
    , _fetch(std::move(fetch)) {
    _writer.addHeader(header);
}

void PagedExport::cancel() {
    if (_cancelled) return;
    _cancelled = true;
    Q_EMIT progressed();
}

QCoro::Task<PagedExport::Result> PagedExport::run(QString path) {
    // _totalPages is 0 until the first reply, so page 1 needs its own condition.
    for (int page = 1; !_cancelled && (page == 1 || page <= _totalPages); ++page) {
        const ExportPage reply = co_await guarded(this, _fetch(page));
        if (_cancelled) break;
        for (qsizetype i = 0; i < reply.rows.size(); ++i) {
            if (_written.contains(reply.ids.value(i))) continue;
            _written.insert(reply.ids.value(i));
            _writer.addRow(reply.rows.at(i));
            ++_rows;
        }
        _pagesDone = page;
        _totalPages = qMax(page, reply.totalPages);
        Q_EMIT progressed();
        if (reply.rows.isEmpty()) break;
    }
    // Checked again because a slot of the last progressed() may have cancelled the run.
    if (_cancelled) co_return Result{Outcome::Cancelled, _rows, {}};
    QString error;
    if (!_writer.save(path, error)) co_return Result{Outcome::WriteFailed, _rows, error};
    co_return Result{Outcome::Saved, _rows, {}};
}

} // namespace orvo
