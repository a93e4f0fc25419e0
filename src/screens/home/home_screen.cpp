/*
 * Shows the balance, shortcuts and latest orders, first from a saved copy if there is one and then
 * from the server. Every change goes into _state and ends in render(), which picks the skeleton or
 * the body and rebuilds the body only when its key differs from the last one built. Code that
 * changes what the body shows must therefore bump _version before it calls render(). Network work
 * runs in coroutines started from the constructor, the title bar, the saved data's notice or a
 * pull.
 */
#include "screens/home/home_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/order_sightings.h"
#include "data/repositories/saved_views.h"
#include "data/repositories/session_actions.h"
#include "data/repositories/session_manager.h"
#include "l10n/supported_locales.h"
#include "screens/home/home_style.h"
#include "screens/home/quick_tile.h"
#include "screens/home/recent_orders.h"
#include "screens/home/top_block.h"
#include "screens/screen_support.h"
#include "widgets/animated_list_item.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/icon_button.h"
#include "widgets/page_column.h"
#include "widgets/pressable_card.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/saved_data_notice.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Both the page size asked of the server and the cap on the orders kept in _state, whether saved
// or live.
constexpr int kRecentOrders = 5;

// A thin divider between the rows of the shared card.
QWidget *divider() {
    class Line : public KitWidget {
    public:
        Line() { setFixedHeight(1); }

    protected:
        void paintEvent(QPaintEvent *) override {
            QPainter p(this);
            p.fillRect(rect(), TerminalPalette::c(TerminalStyle::of(this).palette().line));
        }
    };
    return new Line;
}

} // namespace

HomeScreen::HomeScreen(QWidget *parent)
    : Page(parent)
    , _language(new IconButton(QStringLiteral("language"), QString(), false))
    , _signOut(new IconButton(QStringLiteral("logout"), QString(), false))
    , _stack(new QStackedWidget)
    , _skeleton(new HomeScreenSkeleton)
    , _scroll(new PullRefreshArea)
    , _notice(new SavedDataNotice([this] { runDetached(_loadData()); })) {
    addTitleBar();
    addStrip(_notice);
    titleBar()->addAction(_language);
    titleBar()->addAction(_signOut);
    connect(_language, &QAbstractButton::clicked, this, [this] { _openLanguageMenu(); });
    connect(_signOut, &QAbstractButton::clicked, this, [this] { runDetached(_logout()); });
    connect(_scroll, &PullRefreshArea::refreshRequested, this, [this] { runDetached(_refresh()); });
    // An order that replaceOrder() does not put into the list leaves the version alone, so the
    // body is not rebuilt for it. Naming this page as the receiver ends the connection with the
    // page.
    connect(&OrderSightings::instance(), &OrderSightings::moved, this,
            [this](const OrderItem &order) {
                if (!replaceOrder(_state.orders, order)) return;
                ++_version;
                render();
            });
    _scroll->viewport()->setAutoFillBackground(false);

    _stack->addWidget(_skeleton);
    _stack->addWidget(_scroll);
    setBody(_stack);

    // The order matters: the saved copy goes in first, so the first render() can show it in place
    // of the skeleton, and only then does the live load start.
    _restoreSaved();
    render();
    runDetached(_loadData());
}

// On an early return isLoading stays true, so the skeleton remains up until _loadData() finishes.
void HomeScreen::_restoreSaved() {
    const auto profile = readSavedRecord(SavedViewId::Profile, &UserProfile::fromJson);
    const auto orders = readSavedPage<OrderItem>(SavedViewId::RecentOrders);
    // Both parts or neither: a saved balance above an empty list would read as no orders.
    if (!profile || !orders) return;
    if (!_state.saved.take(profile->savedAt) || !_state.saved.take(orders->savedAt)) return;
    _state.profile = profile->value;
    _state.orders = orders->value.items.mid(0, kRecentOrders);
    _state.isLoading = false;
    ++_version;
}

HomeScreen::~HomeScreen() = default;

// The body's key does not contain the language, so without a new version the old strings would
// stay on screen.
void HomeScreen::retranslate() {
    ++_version;
    render();
}

// fromLatin1() reads one byte as one character, so keys and fallbacks must keep to Latin-1; an
// accented letter in UTF-8 would come out as two characters.
QString HomeScreen::_t(const char *key, const char *fallback) const {
    return OrvoAppState::of(this).t(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// Runs for each resize step. It stays cheap because render() leaves the body alone until the
// layout or the padding changes.
void HomeScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    render();
}

// Safe to repeat: the title bar and the notice are refreshed on each call, the body only when its
// key is new.
void HomeScreen::render() {
    paintPage(this);
    const bool desktop = Responsive::isDesktop(Responsive::of(this));
    titleBar()->setTitle(_t("sidebar.home", "Home"));
    _language->setToolTip(_t("user.language", "Language"));
    _language->setAccessibleName(_language->toolTip());
    _signOut->setToolTip(_t("layout.logout", "Log out"));
    _signOut->setAccessibleName(_signOut->toolTip());
    _signOut->setVisible(!desktop);
    // Only the narrow body is pulled to refresh.
    _scroll->setPullEnabled(!desktop);
    showSavedCopy(_notice, _state.saved);

    if (_state.isLoading) {
        _stack->setCurrentWidget(_skeleton);
        return;
    }
    _stack->setCurrentWidget(_scroll);
    // Built once, for the layout of the window the page is shown in.
    if (!hasItsSize()) return;
    // The key joins the version, the layout and the padding. Version 3 on a desktop window with a
    // padding of 24 gives "3|1|24"; narrowing the window turns the 1 into 0 and forces a rebuild.
    const QString key = QString::number(_version) + QLatin1Char('|') + QString::number(desktop) +
                        QLatin1Char('|') +
                        QString::number(Responsive::contentPadding(Responsive::of(this)));
    if (key == _shownKey) return;
    _shownKey = key;
    _buildBody(desktop);
}

// Without a profile the card shows 0, and currencyFor() is asked with an empty code.
QWidget *HomeScreen::_balanceCard() const {
    const OrvoAppState &app = OrvoAppState::of(this);
    const double amount = _state.profile ? _state.profile->balance : 0;
    const QString currency = app.currencyFor(_state.profile ? _state.profile->currency : QString());
    auto *card = new GradientBalanceCard(amount, _t("user.balance", "Balance"), currency,
                                         SessionManager::instance().getDecimalPlaces());
    card->amount()->setSelectable(_t("common.copy", "Copy"));
    return card;
}

QWidget *HomeScreen::_recentOrders(bool desktop) {
    const OrvoAppState &app = OrvoAppState::of(this);
    const Translate translate = [&app](const QString &key, const QString &fallback) {
        return app.t(key, fallback);
    };
    if (_state.orders.isEmpty())
        return new EmptyState(QStringLiteral("receipt_long"),
                              _t("user.no_orders_yet", "No orders yet"));

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(desktop ? 0 : kHome.cardGap);
    for (int i = 0; i < _state.orders.size(); ++i) {
        const OrderItem &order = _state.orders.at(i);
        const QString path = QStringLiteral("/order/") + QString::number(order.id);
        // The path is captured by value, because the order is a reference into a list that a later
        // load replaces.
        auto open = [this, path] { OrvoAppState::of(this).router().push(path); };
        if (desktop) {
            // The divider goes before each row but the first, so five orders get four lines and
            // none at the edges.
            if (i > 0) rows->addWidget(divider());
            rows->addWidget(new OrderRow(order, translate, true, open));
        } else {
            // This row gets no tap handler; the card around it opens the order.
            auto *row = new OrderRow(order, translate, false);
            auto *card = new PressableCard(row, open);
            // The Menu key goes to the card, which holds the focus, not to the row inside it.
            card->setContextMenuPolicy(Qt::CustomContextMenu);
            // The position arrives in the card's coordinates, so the card maps it to the screen.
            // With the row as context object, the connection ends when the row is destroyed.
            connect(card, &QWidget::customContextMenuRequested, row,
                    [row, card](const QPoint &at) { row->openCopyMenu(card->mapToGlobal(at)); });
            rows->addWidget(new AnimatedListItem(i, card));
        }
    }
    if (!desktop) return list;
    // The shared card has no padding of its own because each row brings its own, which lets
    // highlights and dividers reach its edges.
    return new TerminalCard(list, {.padding = {0, 0, 0, 0}});
}

// Builds the whole body anew and swaps it in at the end, so no widget of the old body is updated
// in place.
void HomeScreen::_buildBody(bool desktop) {
    const Breakpoint breakpoint = Responsive::of(this);
    const int padding = Responsive::contentPadding(breakpoint);
    const OrvoAppState &app = OrvoAppState::of(this);
    auto translate = [&app](const QString &key, const QString &fallback) {
        return app.t(key, fallback);
    };
    auto go = [this](const QString &route) { OrvoAppState::of(this).router().go(route); };

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    if (desktop) {
        // The wide block receives a function rather than a finished widget, so that the shortcuts
        // can be built as a row or as a column.
        column->addWidget(new TopBlock(_balanceCard(), [translate, go](bool asRow) {
            return buildQuickActions(asRow, translate, go);
        }));
    } else {
        column->addWidget(_balanceCard());
        column->addSpacing(kHome.shortcutsGap);
        column->addWidget(buildQuickActions(true, translate, go));
    }
    column->addSpacing(kHome.ordersGap);
    column->addWidget(new RecentOrdersHeader(_t("user.recent_orders", "Recent Orders"),
                                             _t("common.next", "Next"),
                                             [go] { go(QStringLiteral("/orders")); }));
    column->addSpacing(kHome.headerGap);
    column->addWidget(_recentOrders(desktop));
    column->addStretch(1);

    QWidget *page = content;
    if (desktop) {
        // Centred, and never wider than the breakpoint's content width.
        if (const auto max = Responsive::contentMaxWidth(breakpoint))
            content->setMaximumWidth(*max);
        page = centredColumn(content);
    }
    page->setAutoFillBackground(false);
    // Taking the old body out first keeps setWidget() from deleting it on the spot; retire()
    // disposes of it instead.
    KitWidget::retire(_scroll->takeWidget());
    _scroll->setWidget(page);
}

// popup() returns at once, so the menu lives on the heap and deletes itself when closed. Each
// action holds its own copy of the language code.
void HomeScreen::_openLanguageMenu() {
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString current = OrvoAppState::of(this).currentLocale();
    for (const SupportedLocale &locale : SupportedLocales::all()) {
        const QString code = locale.code.toString();
        QAction *action = menu->addAction(locale.name.toString());
        action->setCheckable(true);
        action->setChecked(code == current);
        connect(action, &QAction::triggered, this,
                [this, code] { runDetached(OrvoAppState::of(this).changeLanguage(code)); });
    }
    menu->popup(_language->mapToGlobal(QPoint(0, _language->height())));
}

// Fetches profile and orders as a pair: either both replace the state or neither does, so the
// balance and the list come from the same load.
QCoro::Task<> HomeScreen::_loadData() {
    if (_state.saved.reloading()) render();
    // Failures are not shown beyond the saved data's notice; what was shown stays.
    const auto [profile, orders] =
        co_await guarded(this, bothOrNothing(_api.getProfile(), _api.getOrders(1, kRecentOrders)));
    if (profile && orders) {
        _state.profile = *profile;
        _state.orders = orders->items.mid(0, kRecentOrders);
        ++_version;
        _state.saved.replaceByLive();
        // Both parts are saved together because _restoreSaved() accepts them only as a pair. The
        // page is stored as received and cut to length when read back.
        saveView(SavedViewId::Profile, profile->toJson());
        saveView(SavedViewId::RecentOrders, pageJson(*orders));
    } else {
        _state.saved.loadFailed();
    }
    // Cleared after success and failure alike, and before render(), which would otherwise keep the
    // skeleton up.
    _state.isLoading = false;
    render();
}

// A failed load also returns normally from _loadData(), so the pull indicator is put away in that
// case too.
QCoro::Task<> HomeScreen::_refresh() {
    co_await guarded(this, _loadData());
    _scroll->setRefreshing(false);
}

// The login page opens only after forgetSession() has been awaited, not while the session is still
// being dropped.
QCoro::Task<> HomeScreen::_logout() {
    co_await guarded(this, forgetSession());
    OrvoAppState::of(this).router().go(QStringLiteral("/login"));
}

} // namespace orvo
