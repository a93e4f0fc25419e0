#pragma once

#include "data/api/api_service.h"
#include "data/models/pagination.h"
#include "utils/paged_export.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace orvo {

class ExportProgress;
class TerminalButton;

// One export as its screen describes it at the moment it starts.
struct CsvExportJob {
    QString fileName; // proposed in the save dialog
    QList<CsvColumn> columns;
    QStringList header;
    PagedExport::FetchPage fetch;
};

// The rows of one page of records, each row made by `row`, keyed by the records' ids.
template <typename Item, typename MakeRow>
ExportPage exportPageOf(const PaginatedResponse<Item> &reply, MakeRow row) {
    ExportPage page;
    page.totalPages = int(reply.total_pages);
    for (const Item &item : reply.items) {
        page.ids.append(item.id);
        page.rows.append(row(item));
    }
    return page;
}

// The server's decimal places for money, for every page of one export. The session knows them
// only once a balance has been loaded since sign-in, so the first page asks the server for its
// balance first; when that fails the session's places stand.
class ExportMoneyPlaces {
public:
    QCoro::Task<> learn(ApiService &api);
    int places() const { return _places; }

private:
    int _places = 2;
};

// What the pages of one export share: the requests go through one service, which lives until
// the last of them has answered, and the money places are learnt with the first page.
struct ExportSource {
    ApiService api;
    ExportMoneyPlaces money;
};

// A screen's "Export CSV": the button for its title bar and Ctrl+E ask where to save the file,
// then every page is fetched with a progress panel and its Cancel over the screen, and a notice
// tells how it ended. One export at a time; a second request while one runs does nothing.
class CsvExport : public QObject {
    Q_OBJECT

public:
    CsvExport(QWidget *screen, std::function<CsvExportJob()> job);

    TerminalButton *button() const { return _button; }
    ExportProgress *progress() const { return _progress; }
    bool isRunning() const { return _running; }

    void start();
    // The texts of the button and the panel in the current language.
    void retranslate();

private:
    QCoro::Task<> _run();
    QString _t(const char *key, const char *fallback) const;
    void _showProgress();
    void _notify(const QString &text);

    QWidget *_screen;
    std::function<CsvExportJob()> _job;
    TerminalButton *_button;
    ExportProgress *_progress;
    QPointer<PagedExport> _export;
    bool _running = false;
};

} // namespace orvo
