#pragma once

#include "config/responsive.h"
#include "data/api/api_service.h"
#include "data/models/service.h"
#include "widgets/page.h"
#include "widgets/terminal/terminal_seg.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class QAction;
class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvo {

class EmptyState;
class PaginationControls;
class ServiceCollection;
class TerminalFieldRow;

// The catalogue: one page of at most 50 services, narrowed by group, type and a submitted search,
// as a grid on wide windows (with the group column from 1000 px) and as a list on narrow ones.
class ServicesScreen : public Page {
    Q_OBJECT

public:
    // The type option that stands for every type; never sent to the server.
    static const QString kAllTypes;
    static constexpr int kSidePanelFrom = 1000;

    explicit ServicesScreen(QWidget *parent = nullptr);
    ~ServicesScreen() override;

    void render();

    // The type options for the services shown: "all" first, then the known types in their fixed
    // order, then any others in order of first appearance.
    static QList<TerminalSegItem> _deriveTypeFilters(const QList<ServiceItem> &services,
                                                     const QString &allLabel);

    const QList<ServiceItem> &services() const { return _state.services; }
    bool isLoading() const { return _state.isLoading; }
    int currentPage() const { return _state.currentPage; }
    int totalPages() const { return _state.totalPages; }
    TerminalFieldRow *searchField() const { return _search; }
    TerminalSeg *typeSelector() const { return _types; }
    ServiceCollection *collection() const { return _collection; }
    QWidget *groupSelector() const { return _groupWidget; }
    PaginationControls *pager() const { return _pager; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        QList<ServiceItem> services;
        QList<ServiceGroup> groups;
        std::optional<qint64> selectedGroupId;
        std::optional<QString> typeFilter;
        std::optional<QString> searchQuery;
        int currentPage = 1;
        int totalPages = 1;
        bool isLoading = true;
        bool isRefreshing = false;
    };

    QCoro::Task<> _loadGroups();
    QCoro::Task<> _loadServices();
    QCoro::Task<> _refresh();
    void _onSearch(const QString &text);
    void _clearSearch();
    void _selectType(const QString &value);
    void _selectGroup(std::optional<qint64> id);
    void _changePage(int page);
    void _open(qint64 serviceId);

    void _buildDesktopBody();
    void _buildMobileBody();
    void _renderFilters();
    void _renderContent();
    QString _t(const char *key, const char *fallback) const;

    State _state;
    ApiService _api;
    // Every services load takes the next number; only the latest one's reply is applied.
    int _loadGeneration = 0;
    // Bumped whenever `services` is replaced, so the entries are rebuilt only then.
    int _servicesVersion = 0;
    // What the type bar, the group selector and the entries were last built from.
    QString _typesKey;
    QString _groupKey;
    QString _shownKey;

    TitleBar *_titleBar;
    QWidget *_sideSlot;
    QVBoxLayout *_sideLayout;
    QBoxLayout *_filterBar;
    QWidget *_filterArea;
    TerminalFieldRow *_search;
    QAction *_searchIcon;
    QScrollArea *_typeScroll;
    TerminalSeg *_types = nullptr;
    QVBoxLayout *_dropdownLayout;
    QWidget *_groupWidget = nullptr;
    QStackedWidget *_stack;
    QWidget *_skeleton;
    ServiceCollection *_collection;
    EmptyState *_empty = nullptr;
    QVBoxLayout *_pagerLayout;
    PaginationControls *_pager = nullptr;
    QPointer<PaginationControls> _listPager;
    bool _desktop = false;
    std::optional<Breakpoint> _breakpoint;
};

} // namespace orvo
