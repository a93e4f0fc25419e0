#pragma once

#include "utils/csv_writer.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvo {

// One page of a list as its screen turns the records into cells, with the page count the
// server reported alongside.
struct ExportPage {
    QList<qint64> ids; // the record of each row, in the same order
    QList<QStringList> rows;
    int totalPages = 1;
};

// Writes every page of a paged list into one CSV file: the pages are fetched one after the other,
// in order, and the file is written only once the last one is in, so a failed or cancelled run
// leaves no half file behind. One object is one run.
class PagedExport : public QObject {
    Q_OBJECT

public:
    using FetchPage = std::function<QCoro::Task<ExportPage>(int page)>;
    enum class Outcome { Saved, Cancelled, WriteFailed };
    struct Result {
        Outcome outcome = Outcome::Saved;
        int rows = 0;
        QString error; // the system's reason of a failed write
    };

    PagedExport(QList<CsvColumn> columns, QStringList header, FetchPage fetch,
                QObject *parent = nullptr);

    // A page that fails ends the run with the fetch's exception, writing nothing. Pages run
    // until the count the latest page reported, or until a page comes back empty.
    QCoro::Task<Result> run(QString path);
    // The run stops as soon as the page on its way is in; nothing is written.
    void cancel();

    bool isCancelled() const { return _cancelled; }
    // Pages fetched so far, and how many the server reports; 0 of 0 before the first arrives.
    int pagesDone() const { return _pagesDone; }
    int totalPages() const { return _totalPages; }
    int rows() const { return _rows; }

Q_SIGNALS:
    void progressed();

private:
    CsvWriter _writer;
    FetchPage _fetch;
    // A list read page by page moves when a record is added meanwhile (a new order pushes every
    // later one down a place), so the next page can repeat the last row: each record goes in once.
    QSet<qint64> _written;
    bool _cancelled = false;
    int _pagesDone = 0;
    int _totalPages = 0;
    int _rows = 0;
};

} // namespace orvo
