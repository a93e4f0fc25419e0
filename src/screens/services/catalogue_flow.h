#pragma once

#include "data/api/api_service.h"
#include "data/models/service.h"
#include "utils/saved_copy.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// What the catalogue shows and how it is narrowed: the groups (loaded once), the group, type and
// submitted-search filters, the page, and the paged services load with its loading state. Loads
// fail silently and keep what was shown; only the latest load's reply is applied.
class CatalogueFlow : public QObject {
    Q_OBJECT

public:
    // The type option that stands for every type; never sent to the server.
    static const QString kAllTypes;
    static constexpr int kPageSize = 50;

    explicit CatalogueFlow(QObject *parent = nullptr);

    // Loads the groups and the first page at once; neither waits for the other. The groups and
    // first page saved in an earlier session, when there are any, show meanwhile.
    void start();

    const QList<ServiceItem> &services() const { return _services; }
    const QList<ServiceGroup> &groups() const { return _groups; }
    std::optional<qint64> selectedGroupId() const { return _selectedGroupId; }
    std::optional<QString> typeFilter() const { return _typeFilter; }
    std::optional<QString> searchQuery() const { return _searchQuery; }
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    bool isLoading() const { return _isLoading; }
    bool isRefreshing() const { return _isRefreshing; }
    // Grows whenever `services` is replaced, so views rebuild their entries only then.
    int servicesVersion() const { return _servicesVersion; }
    // Whether the services shown are the saved first page, and whether it is being updated.
    const SavedCopy &saved() const { return _saved; }

    // The types of the services shown: the known ones in their fixed order, then any others in
    // order of first appearance. "All" is not among them.
    QStringList typeOptions() const { return typesOf(_services); }
    static QStringList typesOf(const QList<ServiceItem> &services);

    // The submitted text as it stands, spaces included; an empty text means no search.
    void submitSearch(const QString &text);
    void clearSearch();
    // kAllTypes for every type.
    void selectType(const QString &value);
    // None for every group.
    void selectGroup(std::optional<qint64> id);
    void changePage(int page);
    // Reloads the page shown; the list stays visible meanwhile instead of the placeholder.
    QCoro::Task<> refresh();
    // Loads the groups and the page shown again after a load failed.
    void retry();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _loadGroups();
    QCoro::Task<> _loadServices();
    void _reload();
    void _restoreSaved();

    ApiService _api;
    QList<ServiceItem> _services;
    QList<ServiceGroup> _groups;
    std::optional<qint64> _selectedGroupId;
    std::optional<QString> _typeFilter;
    std::optional<QString> _searchQuery;
    int _currentPage = 1;
    int _totalPages = 1;
    bool _isLoading = true;
    bool _isRefreshing = false;
    // Every services load takes the next number; only the latest one's reply is applied.
    int _loadGeneration = 0;
    int _servicesVersion = 0;
    SavedCopy _saved;
};

} // namespace orvo
