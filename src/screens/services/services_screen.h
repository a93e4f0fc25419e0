#pragma once

#include "config/responsive.h"
#include "widgets/page.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class QAction;
class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvo {

class CatalogueFlow;
class EmptyState;
class PaginationControls;
class SavedDataNotice;
class ServiceCollection;
class TerminalFieldRow;
class TerminalSeg;
struct TerminalSegItem;

// The catalogue: one page of at most 50 services, narrowed by group, type and a submitted search,
// as a grid on wide windows (with the group column from 1000 px) and as a list on narrow ones.
class ServicesScreen : public Page {
    Q_OBJECT

public:
    explicit ServicesScreen(QWidget *parent = nullptr);
    ~ServicesScreen() override;

    void render() override;

    // The type bar's options for the given types: "all" first with its label, then each type
    // labelled as it is, never translated.
    static QList<TerminalSegItem> typeItems(const QStringList &types, const QString &allLabel);

    const CatalogueFlow &flow() const { return *_flow; }
    TerminalFieldRow *searchField() const { return _search; }
    TerminalSeg *typeSelector() const { return _types; }
    ServiceCollection *collection() const { return _collection; }
    QWidget *groupSelector() const { return _groupWidget; }
    PaginationControls *pager() const { return _pager; }
    SavedDataNotice *savedNotice() const { return _notice; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void restyle() override { render(); }
    void retranslate() override { render(); }

private:
    QCoro::Task<> _refresh();
    void _clearSearch();
    void _open(qint64 serviceId);

    void _buildDesktopBody();
    void _buildMobileBody();
    void _renderFilters();
    void _renderContent();
    QString _t(const char *key, const char *fallback) const;

    CatalogueFlow *_flow;
    // What the type bar, the group selector and the entries were last built from.
    QString _typesKey;
    QString _groupKey;
    QString _shownKey;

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
    SavedDataNotice *_notice;
    PaginationControls *_pager = nullptr;
    QPointer<PaginationControls> _listPager;
    bool _desktop = false;
    std::optional<Breakpoint> _breakpoint;
};

} // namespace orvo
