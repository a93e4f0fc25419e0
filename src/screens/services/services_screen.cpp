/*
 * Shows the service catalogue and keeps its widgets in step with a CatalogueFlow, which supplies
 * the services, filters, paging and loading state. User actions such as picking a type, group or
 * page go to the flow, and its changed signal comes back to render(). Since render() also runs on
 * resize, restyle and retranslation, the costly parts are guarded by text keys: the type bar, the
 * group selector and the entries are rebuilt only when the values in their key differ. Layout
 * direction and margins change only with the breakpoint.
 */
#include "screens/services/services_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "screens/screen_support.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/group_dropdown.h"
#include "screens/services/group_panel.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_style.h"
#include "utils/guarded_task.h"
#include "widgets/empty_state.h"
#include "widgets/pagination_controls.h"
#include "widgets/saved_data_notice.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/glyph_icon.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/widget_paint.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

namespace orvo {
namespace {

// The type bar scrolls sideways when it does not fit; an ordinary wheel moves it too.
class SidewaysScroll : public QScrollArea {
public:
    SidewaysScroll() {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content keeps its own width instead of being squeezed to the viewport, which is what
        // leaves something to scroll.
        setWidgetResizable(false);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void wheelEvent(QWheelEvent *event) override {
        // A plain wheel reports only a vertical delta, so that is used when the horizontal one is
        // 0. A step of -120 moves the bar from 200 to 320. The event is accepted even at either
        // end, so it does not go on to scroll a parent.
        const QPoint delta = event->angleDelta();
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() - (delta.x() ? delta.x() : delta.y()));
        event->accept();
    }
};

} // namespace

ServicesScreen::ServicesScreen(QWidget *parent)
    : Page(parent)
    , _flow(new CatalogueFlow(this))
    , _sideSlot(new QWidget)
    , _sideLayout(new QVBoxLayout(_sideSlot))
    , _filterBar(new QBoxLayout(QBoxLayout::LeftToRight))
    , _filterArea(new QWidget)
    , _typeScroll(new SidewaysScroll)
    , _dropdownLayout(new QVBoxLayout)
    , _stack(new QStackedWidget)
    , _skeleton(new ListScreenSkeleton)
    , _collection(new ServiceCollection)
    , _pagerLayout(new QVBoxLayout)
    , _notice(new SavedDataNotice([this] { _flow->retry(); })) {
    addTitleBar();
    addStrip(_notice);
    TerminalFieldRowOptions search;
    // Typing only refreshes the field's icon and the filters; the flow hears of the text when it
    // is submitted.
    search.onChanged = [this](const QString &) { _renderFilters(); };
    search.onSubmitted = [this](const QString &text) { _flow->submitSearch(text); };
    _search = new TerminalFieldRow(search);
    _searchIcon = _search->editor()->addAction(QIcon(), QLineEdit::TrailingPosition);
    addFindShortcut(this, _search->editor());
    // The same icon is a plain magnifier while the field is empty, and a click then does nothing.
    connect(_searchIcon, &QAction::triggered, this, [this] {
        if (!_search->text().isEmpty()) _clearSearch();
    });

    _sideLayout->setContentsMargins(0, 0, 0, 0);
    _filterBar->setContentsMargins(0, 0, 0, 0);
    _filterBar->setSpacing(kServices.filterGap);
    _filterBar->addWidget(_search, 1);
    _filterBar->addWidget(_typeScroll, 0);
    _filterArea->setLayout(_filterBar);

    auto *emptyPage = new QWidget;
    // The layout installs itself on the page; _renderContent() later fetches it through layout()
    // to insert the empty state.
    new QVBoxLayout(emptyPage);
    // The order matters: _renderContent() finds the empty page by its index, 2.
    _stack->addWidget(_skeleton);
    _stack->addWidget(_collection);
    _stack->addWidget(emptyPage);
    connect(_collection, &PullRefreshArea::refreshRequested, this,
            [this] { runDetached(_refresh()); });

    _pager = new PaginationControls(
        1, 1, [this](int page) { _flow->changePage(page); }, false);
    _pagerLayout->setContentsMargins(0, 0, 0, 0);
    _pagerLayout->addWidget(_pager);

    auto *main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(kServices.filterGap);
    main->addWidget(_filterArea);
    main->addLayout(_dropdownLayout);
    main->addWidget(_stack, 1);
    main->addLayout(_pagerLayout);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_sideSlot);
    row->addLayout(main, 1);

    setBody(row);

    // Connected before start() so that a change announced while starting is not missed. The
    // render() in between fills the page from the flow's initial state, so the type bar and empty
    // state exist by then.
    connect(_flow, &CatalogueFlow::changed, this, &ServicesScreen::render);
    render();
    _flow->start();
}

ServicesScreen::~ServicesScreen() = default;

// Both strings are read as Latin-1, so a literal with characters beyond that range would come out
// garbled.
QString ServicesScreen::_t(const char *key, const char *fallback) const {
    return OrvoAppState::of(this).t(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

QList<TerminalSegItem> ServicesScreen::typeItems(const QStringList &types,
                                                 const QString &allLabel) {
    // The "all" entry carries kAllTypes as its value, the same value _renderFilters() selects when
    // the flow has no type filter.
    QList<TerminalSegItem> items{{CatalogueFlow::kAllTypes, allLabel}};
    for (const QString &type : types)
        items.append({type, type});
    return items;
}

void ServicesScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    render();
}

void ServicesScreen::render() {
    paintPage(this);
    titleBar()->setTitle(_t("user.services_catalog", "Services"));
    const Breakpoint breakpoint = Responsive::of(this);
    // _breakpoint starts empty and an empty optional differs from any value, so the first render
    // always arranges a body. _desktop is set here, before the filters and the content below read
    // it.
    if (breakpoint != _breakpoint) {
        _breakpoint = breakpoint;
        const bool desktop = Responsive::isDesktop(breakpoint);
        _desktop = desktop;
        if (desktop)
            _buildDesktopBody();
        else
            _buildMobileBody();
    }
    showSavedCopy(_notice, _flow->saved());
    _renderFilters();
    _renderContent();
}

// Search field and type bar side by side above the grid; the pager below it.
void ServicesScreen::_buildDesktopBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    _filterBar->setDirection(QBoxLayout::LeftToRight);
    _filterArea->setContentsMargins(padding, padding, padding, 0);
    _dropdownLayout->setContentsMargins(padding, 0, padding, 0);
    // Preferred lets the bar sit at its own width beside the search field, which takes the
    // stretch; the narrow body uses Expanding to fill the row.
    _typeScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _pager->show();
}

// Search field above the type bar, then the list with its pager as the last entry.
void ServicesScreen::_buildMobileBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    _filterBar->setDirection(QBoxLayout::TopToBottom);
    _filterArea->setContentsMargins(padding, kServices.narrowFilterTop, padding, 0);
    _dropdownLayout->setContentsMargins(padding, 0, padding, 0);
    _typeScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _pager->hide();
}

void ServicesScreen::_renderFilters() {
    const auto &pal = TerminalStyle::of(this).palette();
    _search->setHint(_t("user.search_services_placeholder", "Search service..."));
    const bool typed = !_search->text().isEmpty();
    _searchIcon->setIcon(glyphIcon(typed ? QStringLiteral("close") : QStringLiteral("search"),
                                   TerminalPalette::c(pal.textMuted)));
    // The end icon is read out by what it does now.
    _searchIcon->setText(typed ? _t("common.close", "Close") : _t("mobile.search", "Search"));

    const QList<TerminalSegItem> items =
        typeItems(_flow->typeOptions(), _t("mobile.status_all", "All"));
    // Without a type filter the "all" entry is the selected one.
    const QString selected = _flow->typeFilter().value_or(CatalogueFlow::kAllTypes);
    QStringList typesKey{selected};
    for (const TerminalSegItem &item : items)
        typesKey << item.value << item.label;
    // The separator keeps neighbouring texts apart: "ab" and "c" would otherwise give the same key
    // as "a" and "bc". Labels are part of the key, so a new translation of "All" rebuilds the bar
    // too.
    const QString typesText = typesKey.join(QLatin1Char('\x1e'));
    if (!_types || typesText != _typesKey) {
        _typesKey = typesText;
        // setWidget() would delete the previous bar on the spot. Taking it out first hands it back
        // to this class, which leaves its end to retire().
        retire(_typeScroll->takeWidget());
        _types = new TerminalSeg(items, selected,
                                 [this](const QString &value) { _flow->selectType(value); });
        _types->adjustSize();
        _typeScroll->setWidget(_types);
    }
    const QSize seg = _types->sizeHint();
    // The scroll area has no visible bars, so the height of the segments is all it needs. On
    // desktop its width is capped at the segments' own; with no minimum it can shrink below that
    // and scroll.
    _typeScroll->setFixedHeight(seg.height());
    _typeScroll->setMaximumWidth(_desktop ? seg.width() : QWIDGETSIZE_MAX);
    _typeScroll->setMinimumWidth(0);

    // The group column from 1000 px with groups; otherwise the drop-down when there are groups.
    const QList<ServiceGroup> &groups = _flow->groups();
    const std::optional<qint64> selectedGroup = _flow->selectedGroupId();
    const bool hasGroups = !groups.isEmpty();
    // Measured on the whole window, not on this page, so anything beside the page does not shift
    // the threshold.
    const bool side = hasGroups && _desktop && window()->width() >= kServices.sidePanelFrom;
    const QString allGroups = _t("user.all_groups", "All groups");
    // Includes side, so crossing the width threshold swaps the column for the drop-down even when
    // the groups are unchanged. The last entry tells "no group selected" from a group whose id is
    // -1: both write -1 before it, followed by 0 or 1.
    QStringList groupKey{QString::number(side), QString::number(hasGroups), allGroups,
                         QString::number(selectedGroup.value_or(-1)),
                         QString::number(bool(selectedGroup))};
    for (const ServiceGroup &group : groups)
        groupKey << QString::number(group.id) + group.name;
    const QString key = groupKey.join(QLatin1Char('\x1e'));
    if (key != _groupKey) {
        _groupKey = key;
        retire(_groupWidget);
        _groupWidget = nullptr;
        auto pick = [this](std::optional<qint64> id) { _flow->selectGroup(id); };
        if (side) {
            _groupWidget = new GroupPanel(groups, selectedGroup, allGroups, pick);
            _sideLayout->addWidget(_groupWidget);
        } else if (hasGroups) {
            _groupWidget = new GroupDropdown(groups, selectedGroup, allGroups, pick);
            _dropdownLayout->addWidget(_groupWidget);
        }
    }
    _sideSlot->setVisible(side);
}

// Updates the pagers, replaces the entries if their key changed, then picks the visible page. The
// skeleton appears only for a load that is neither a refresh nor covered by saved services, so
// pulling to refresh leaves the current entries on screen.
void ServicesScreen::_renderContent() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    const int page = _flow->currentPage();
    const int pages = _flow->totalPages();
    _pager->setPage(page, pages);
    _pager->setVisible(_desktop);
    // The list's pager belongs to the collection, which discards it with the entries; the QPointer
    // turns null once it is deleted.
    if (_listPager) _listPager->setPage(page, pages);

    const QString orderLabel = _t("mobile.order_btn", "Order");
    // The page number is left out, since the pagers are updated above; only whether there is more
    // than one page matters, as that decides if the list gets a footer. A rebuild also sends the
    // view back to the top.
    const QString key =
        QStringList{QString::number(_flow->servicesVersion()), QString::number(_desktop),
                    QString::number(padding), orderLabel, QString::number(pages > 1)}
            .join(QLatin1Char('|'));
    if (key != _shownKey) {
        _shownKey = key;
        const QList<ServiceItem> services = _flow->services();
        // The collection calls this later, while scrolling, so it holds its own copy of the
        // services. An index stays valid even if the flow's list has changed since; QList shares
        // its data, which makes the copy cheap.
        auto build = [this, services, orderLabel](int index) -> QWidget * {
            const qint64 id = services.at(index).id;
            return new ServiceCard(services.at(index), orderLabel, [this, id] { _open(id); });
        };
        QWidget *footer = nullptr;
        if (!_desktop && pages > 1) {
            _listPager = new PaginationControls(
                page, pages, [this](int chosen) { _flow->changePage(chosen); }, true);
            footer = _listPager;
        }
        _collection->setEntries(_desktop ? ServiceCollection::Mode::Grid
                                         : ServiceCollection::Mode::List,
                                padding, int(services.size()), build, footer);
    }

    auto *emptyPage = _stack->widget(2);
    const QString message = _t("common.no_results", "No results found");
    if (!_empty || _empty->message() != message) {
        retire(_empty);
        _empty = new EmptyState(QStringLiteral("search_off"), message);
        emptyPage->layout()->addWidget(_empty);
    }

    // Saved services stand in for the placeholder until the live ones arrive.
    if (_flow->isLoading() && !_flow->isRefreshing() && !_flow->saved().isShown())
        _stack->setCurrentWidget(_skeleton);
    else if (!_flow->services().isEmpty())
        _stack->setCurrentWidget(_collection);
    else
        _stack->setCurrentWidget(emptyPage);
}

// The indicator is switched off after the await, so it stays on for as long as the flow's refresh
// is running.
QCoro::Task<> ServicesScreen::_refresh() {
    co_await guarded(this, _flow->refresh());
    _collection->setRefreshing(false);
}

// Emptying the field alone would leave the submitted search in force, so the flow is told as well.
void ServicesScreen::_clearSearch() {
    _search->setText(QString());
    _flow->clearSearch();
}

void ServicesScreen::_open(qint64 serviceId) {
    // For service 42 the route is "/place-order/42".
    OrvoAppState::of(this).router().push(QStringLiteral("/place-order/") +
                                         QString::number(serviceId));
}

} // namespace orvo
