/*
 * Holds the state of the service catalogue and loads it page by page. A filter or page change
 * stores the new value and starts a services load, which reads the filters, asks the server and
 * emits changed when it starts and when it ends. Loads may overlap, so each takes a number and
 * gives way once a newer one has begun. Saved data is put in place before the first requests go
 * out.
 */
#include "screens/services/catalogue_flow.h"

#include "data/repositories/saved_views.h"
#include "utils/guarded_task.h"
#include "widgets/pagination_window.h"

#include <exception>

namespace orvo {
namespace {

const QStringList &knownTypes() {
    static const QStringList types = {QStringLiteral("IMEI"), QStringLiteral("SERVER"),
                                      QStringLiteral("REMOTE"), QStringLiteral("FILE")};
    return types;
}

} // namespace

const QString CatalogueFlow::kAllTypes = QStringLiteral("__all");

CatalogueFlow::CatalogueFlow(QObject *parent)
    : QObject(parent) {}

void CatalogueFlow::start() {
    _restoreSaved();
    runDetached(_loadGroups());
    runDetached(_loadServices());
}

void CatalogueFlow::_restoreSaved() {
    const auto groups = readSavedPage<ServiceGroup>(SavedViewId::Groups);
    const auto services = readSavedPage<ServiceItem>(SavedViewId::Services);
    // Without saved services the saved groups are not shown either, even if they were read.
    if (!services || !_saved.take(services->savedAt)) return;
    _services = services->value.items;
    _totalPages = PaginationWindow::pageCount(services->value.total_pages);
    // The version must grow with each replacement of the list, here as after a live reply, or
    // views would keep entries of the old one.
    ++_servicesVersion;
    if (groups) _groups = groups->value.items;
}

void CatalogueFlow::retry() {
    runDetached(_loadGroups());
    runDetached(_loadServices());
}

// Collects the distinct types first and then sorts them in two passes. Services of types FILE, X,
// IMEI, FILE give IMEI, FILE, X: the known types in their own order, then the rest.
QStringList CatalogueFlow::typesOf(const QList<ServiceItem> &services) {
    QStringList seen;
    for (const ServiceItem &service : services) {
        const QString type = service.service_type.value_or(QString());
        if (!type.isEmpty() && !seen.contains(type)) seen << type;
    }
    QStringList ordered;
    for (const QString &type : knownTypes())
        if (seen.contains(type)) ordered << type;
    for (const QString &type : std::as_const(seen))
        if (!knownTypes().contains(type)) ordered << type;
    return ordered;
}

void CatalogueFlow::submitSearch(const QString &text) {
    _searchQuery = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    _reload();
}

void CatalogueFlow::clearSearch() {
    _searchQuery.reset();
    _reload();
}

void CatalogueFlow::selectType(const QString &value) {
    _typeFilter = value == kAllTypes ? std::nullopt : std::optional<QString>(value);
    _reload();
}

void CatalogueFlow::selectGroup(std::optional<qint64> id) {
    _selectedGroupId = id;
    _reload();
}

void CatalogueFlow::changePage(int page) {
    _currentPage = page;
    runDetached(_loadServices());
}

// A changed filter starts again from the first page.
void CatalogueFlow::_reload() {
    _currentPage = 1;
    runDetached(_loadServices());
}

QCoro::Task<> CatalogueFlow::refresh() {
    // Set before the load so that the first changed signal of _loadServices already finds the flag
    // on; a view can then tell a refresh from an ordinary load.
    _isRefreshing = true;
    co_await _loadServices();
    _isRefreshing = false;
    Q_EMIT changed();
}

QCoro::Task<> CatalogueFlow::_loadGroups() {
    try {
        _groups = co_await guarded(this, _api.getGroups());
        saveView(SavedViewId::Groups, pageJson(PaginatedResponse<ServiceGroup>{.items = _groups}));
        Q_EMIT changed();
    } catch (const std::exception &) {
        // Without groups the catalogue simply offers no group selector.
    }
}

QCoro::Task<> CatalogueFlow::_loadServices() {
    // If load 1 is still waiting when a page change starts load 2, the counter stands at 2 and
    // load 1 finds its own number outdated.
    const int generation = ++_loadGeneration;
    // Only the first page of the whole catalogue is saved for the next session.
    const bool savedView = _currentPage == 1 && !_selectedGroupId && !_typeFilter && !_searchQuery;
    _isLoading = true;
    _saved.reloading();
    Q_EMIT changed();
    try {
        const PaginatedResponse<ServiceItem> reply =
            co_await guarded(this, _api.getServices(_selectedGroupId, _currentPage,
                                                    _searchQuery.value_or(QString()), _typeFilter));
        // A later load has started since: its reply, not this older one, decides what is shown.
        if (generation != _loadGeneration) co_return;
        _services = reply.items;
        _totalPages = PaginationWindow::pageCount(reply.total_pages);
        ++_servicesVersion;
        _saved.replaceByLive();
        if (savedView) saveView(SavedViewId::Services, pageJson(reply));
    } catch (const std::exception &) {
        // The list keeps what it showed; the placeholder goes away below.
        if (generation == _loadGeneration) _saved.loadFailed();
    }
    // Reached by an outdated load only after a failure. It leaves the loading flag alone, since
    // that belongs to the newer load.
    if (generation != _loadGeneration) co_return;
    _isLoading = false;
    Q_EMIT changed();
}

} // namespace orvo
