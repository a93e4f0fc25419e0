#include "screens/services/services_screen.h"
#include "widgets/widget_paint.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "screens/screen_support.h"
#include "screens/services/group_dropdown.h"
#include "screens/services/group_panel.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "widgets/empty_state.h"
#include "widgets/pagination_controls.h"
#include "widgets/pagination_window.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/glyph_icon.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

namespace orvo {
namespace {

constexpr int kFilterGap = 10;

const QStringList &knownTypes() {
    static const QStringList types = {QStringLiteral("IMEI"), QStringLiteral("SERVER"),
                                      QStringLiteral("REMOTE"), QStringLiteral("FILE")};
    return types;
}

// The type bar scrolls sideways when it does not fit; an ordinary wheel moves it too.
class SidewaysScroll : public QScrollArea {
public:
    SidewaysScroll() {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(false);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void wheelEvent(QWheelEvent *event) override {
        const QPoint delta = event->angleDelta();
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() - (delta.x() ? delta.x() : delta.y()));
        event->accept();
    }
};

} // namespace

const QString ServicesScreen::kAllTypes = QStringLiteral("__all");

ServicesScreen::ServicesScreen(QWidget *parent)
    : Page(parent)
    , _titleBar(addTitleBar())
    , _sideSlot(new QWidget)
    , _sideLayout(new QVBoxLayout(_sideSlot))
    , _filterBar(new QBoxLayout(QBoxLayout::LeftToRight))
    , _filterArea(new QWidget)
    , _typeScroll(new SidewaysScroll)
    , _dropdownLayout(new QVBoxLayout)
    , _stack(new QStackedWidget)
    , _skeleton(new ListScreenSkeleton)
    , _collection(new ServiceCollection)
    , _pagerLayout(new QVBoxLayout) {
    TerminalFieldRowOptions search;
    search.onChanged = [this](const QString &) { _renderFilters(); };
    search.onSubmitted = [this](const QString &text) { _onSearch(text); };
    _search = new TerminalFieldRow(search);
    _searchIcon = _search->editor()->addAction(QIcon(), QLineEdit::TrailingPosition);
    addFindShortcut(this, _search->editor());
    connect(_searchIcon, &QAction::triggered, this, [this] {
        if (!_search->text().isEmpty()) _clearSearch();
    });

    _sideLayout->setContentsMargins(0, 0, 0, 0);
    _filterBar->setContentsMargins(0, 0, 0, 0);
    _filterBar->setSpacing(kFilterGap);
    _filterBar->addWidget(_search, 1);
    _filterBar->addWidget(_typeScroll, 0);
    _filterArea->setLayout(_filterBar);

    auto *emptyPage = new QWidget;
    new QVBoxLayout(emptyPage);
    _stack->addWidget(_skeleton);
    _stack->addWidget(_collection);
    _stack->addWidget(emptyPage);
    connect(_collection, &PullRefreshArea::refreshRequested, this,
            [this] { runDetached(_refresh()); });

    _pager = new PaginationControls(
        1, 1, [this](int page) { _changePage(page); }, false);
    _pagerLayout->setContentsMargins(0, 0, 0, 0);
    _pagerLayout->addWidget(_pager);

    auto *main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(kFilterGap);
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

    connect(&OrvoAppState::of(this), &OrvoAppState::stringsChanged, this, &ServicesScreen::render);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &ServicesScreen::render);
    render();
    runDetached(_loadGroups());
    runDetached(_loadServices());
}

ServicesScreen::~ServicesScreen() = default;

QString ServicesScreen::_t(const char *key, const char *fallback) const {
    return OrvoAppState::of(this).t(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

QList<TerminalSegItem> ServicesScreen::_deriveTypeFilters(const QList<ServiceItem> &services,
                                                          const QString &allLabel) {
    QStringList seen;
    for (const ServiceItem &service : services) {
        const QString type = service.service_type.value_or(QString());
        if (!type.isEmpty() && !seen.contains(type)) seen << type;
    }
    QList<TerminalSegItem> items{{kAllTypes, allLabel}};
    for (const QString &type : knownTypes())
        if (seen.contains(type)) items.append({type, type});
    for (const QString &type : std::as_const(seen))
        if (!knownTypes().contains(type)) items.append({type, type});
    return items;
}

void ServicesScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    render();
}

void ServicesScreen::render() {
    paintPage(this);
    _titleBar->setTitle(_t("user.services_catalog", "Services"));
    const Breakpoint breakpoint = Responsive::of(this);
    if (breakpoint != _breakpoint) {
        _breakpoint = breakpoint;
        const bool desktop = Responsive::isDesktop(breakpoint);
        _desktop = desktop;
        if (desktop)
            _buildDesktopBody();
        else
            _buildMobileBody();
    }
    _renderFilters();
    _renderContent();
}

// Search field and type bar side by side above the grid; the pager below it.
void ServicesScreen::_buildDesktopBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    _filterBar->setDirection(QBoxLayout::LeftToRight);
    _filterArea->setContentsMargins(padding, padding, padding, 0);
    _dropdownLayout->setContentsMargins(padding, 0, padding, 0);
    _typeScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _pager->show();
}

// Search field above the type bar, then the list with its pager as the last entry.
void ServicesScreen::_buildMobileBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    _filterBar->setDirection(QBoxLayout::TopToBottom);
    _filterArea->setContentsMargins(padding, 12, padding, 0);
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
        _deriveTypeFilters(_state.services, _t("mobile.status_all", "All"));
    const QString selected = _state.typeFilter.value_or(kAllTypes);
    QStringList typesKey{selected};
    for (const TerminalSegItem &item : items)
        typesKey << item.value << item.label;
    const QString typesText = typesKey.join(QLatin1Char('\x1e'));
    if (!_types || typesText != _typesKey) {
        _typesKey = typesText;
        retire(_typeScroll->takeWidget());
        _types =
            new TerminalSeg(items, selected, [this](const QString &value) { _selectType(value); });
        _types->adjustSize();
        _typeScroll->setWidget(_types);
    }
    const QSize seg = _types->sizeHint();
    _typeScroll->setFixedHeight(seg.height());
    _typeScroll->setMaximumWidth(_desktop ? seg.width() : QWIDGETSIZE_MAX);
    _typeScroll->setMinimumWidth(0);

    // The group column from 1000 px with groups; otherwise the drop-down when there are groups.
    const bool hasGroups = !_state.groups.isEmpty();
    const bool side = hasGroups && _desktop && window()->width() >= kSidePanelFrom;
    const QString allGroups = _t("user.all_groups", "All groups");
    QStringList groupKey{QString::number(side), QString::number(hasGroups), allGroups,
                         QString::number(_state.selectedGroupId.value_or(-1)),
                         QString::number(bool(_state.selectedGroupId))};
    for (const ServiceGroup &group : std::as_const(_state.groups))
        groupKey << QString::number(group.id) + group.name;
    const QString key = groupKey.join(QLatin1Char('\x1e'));
    if (key != _groupKey) {
        _groupKey = key;
        retire(_groupWidget);
        _groupWidget = nullptr;
        auto pick = [this](std::optional<qint64> id) { _selectGroup(id); };
        if (side) {
            _groupWidget = new GroupPanel(_state.groups, _state.selectedGroupId, allGroups, pick);
            _sideLayout->addWidget(_groupWidget);
        } else if (hasGroups) {
            _groupWidget =
                new GroupDropdown(_state.groups, _state.selectedGroupId, allGroups, pick);
            _dropdownLayout->addWidget(_groupWidget);
        }
    }
    _sideSlot->setVisible(side);
}

void ServicesScreen::_renderContent() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    _pager->setPage(_state.currentPage, _state.totalPages);
    _pager->setVisible(_desktop);
    if (_listPager) _listPager->setPage(_state.currentPage, _state.totalPages);

    const QString orderLabel = _t("mobile.order_btn", "Order");
    const QString key =
        QStringList{QString::number(_servicesVersion), QString::number(_desktop),
                    QString::number(padding), orderLabel, QString::number(_state.totalPages > 1)}
            .join(QLatin1Char('|'));
    if (key != _shownKey) {
        _shownKey = key;
        const QList<ServiceItem> services = _state.services;
        auto build = [this, services, orderLabel](int index) -> QWidget * {
            const qint64 id = services.at(index).id;
            return new ServiceCard(services.at(index), orderLabel, [this, id] { _open(id); });
        };
        QWidget *footer = nullptr;
        if (!_desktop && _state.totalPages > 1) {
            _listPager = new PaginationControls(
                _state.currentPage, _state.totalPages, [this](int page) { _changePage(page); },
                true);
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

    if (_state.isLoading && !_state.isRefreshing)
        _stack->setCurrentWidget(_skeleton);
    else if (!_state.services.isEmpty())
        _stack->setCurrentWidget(_collection);
    else
        _stack->setCurrentWidget(emptyPage);
}

QCoro::Task<> ServicesScreen::_loadGroups() {
    QPointer<ServicesScreen> self(this);
    try {
        const QList<ServiceGroup> groups = co_await _api.getGroups();
        if (!self) co_return;
        _state.groups = groups;
        render();
    } catch (const std::exception &) {
        // Without groups the screen simply offers no group selector.
    }
}

QCoro::Task<> ServicesScreen::_loadServices() {
    QPointer<ServicesScreen> self(this);
    const int generation = ++_loadGeneration;
    _state.isLoading = true;
    render();
    const std::optional<qint64> group = _state.selectedGroupId;
    const int page = _state.currentPage;
    const QString search = _state.searchQuery.value_or(QString());
    const std::optional<QString> type = _state.typeFilter;
    try {
        const PaginatedResponse<ServiceItem> reply =
            co_await _api.getServices(group, page, search, type);
        if (!self) co_return;
        // A later load has started since: its reply, not this older one, decides what is shown.
        if (generation != _loadGeneration) co_return;
        _state.services = reply.items;
        _state.totalPages = PaginationWindow::pageCount(reply.total_pages);
        ++_servicesVersion;
    } catch (const std::exception &) {
        // The list keeps what it showed; the placeholder goes away below.
        if (!self) co_return;
    }
    if (generation != _loadGeneration) co_return;
    _state.isLoading = false;
    render();
}

QCoro::Task<> ServicesScreen::_refresh() {
    QPointer<ServicesScreen> self(this);
    _state.isRefreshing = true;
    co_await _loadServices();
    if (!self) co_return;
    _state.isRefreshing = false;
    _collection->setRefreshing(false);
    render();
}

void ServicesScreen::_onSearch(const QString &text) {
    _state.searchQuery = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    _state.currentPage = 1;
    runDetached(_loadServices());
}

void ServicesScreen::_clearSearch() {
    _search->setText(QString());
    _state.searchQuery.reset();
    _state.currentPage = 1;
    runDetached(_loadServices());
}

void ServicesScreen::_selectType(const QString &value) {
    _state.typeFilter = value == kAllTypes ? std::nullopt : std::optional<QString>(value);
    _state.currentPage = 1;
    render();
    runDetached(_loadServices());
}

void ServicesScreen::_selectGroup(std::optional<qint64> id) {
    _state.selectedGroupId = id;
    _state.currentPage = 1;
    render();
    runDetached(_loadServices());
}

void ServicesScreen::_changePage(int page) {
    _state.currentPage = page;
    render();
    runDetached(_loadServices());
}

void ServicesScreen::_open(qint64 serviceId) {
    OrvoAppState::of(this).router().push(QStringLiteral("/place-order/") +
                                         QString::number(serviceId));
}

} // namespace orvo
