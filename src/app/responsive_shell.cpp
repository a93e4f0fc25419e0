/*
 * Frames the current page with five navigation entries, as a side bar or a bottom bar depending on
 * the width. Both bars are built once; _layout() shows one, hides the other and gives the page
 * area the rest. A press in either bar goes to the router, while showPage() takes a location and
 * passes it on to both. Labels and the count under Orders come from navItems(), which render()
 * runs again when the strings or the unseen count change.
 */
#include "app/responsive_shell.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/session_actions.h"
#include "data/repositories/session_manager.h"
#include "utils/guarded_task.h"
#include "utils/server_address.h"
#include "widgets/desktop_sidebar.h"
#include "widgets/terminal_bottom_nav.h"

#include <QPainter>
#include <QShortcut>
#include <QStackedLayout>
#include <QUrl>

namespace orvo {

namespace {

struct Destination {
    const char *path;
    const char *key;
    const char *english;
    const char *icon;
    const char *activeIcon;
};

// The row number ties the parts together: row 1 is index 1 of the bottom bar, Ctrl+2, and the
// result of _indexFromPath() for /services. A path that is a prefix of a later one would hide it
// from _indexFromPath(), which stops at the first match.
constexpr Destination kDestinations[] = {
    {"/home", "sidebar.home", "Home", "home", "home"},
    {"/services", "sidebar.services", "Services", "grid_view", "apps"},
    {"/orders", "sidebar.orders", "Orders", "list", "list_alt"},
    {"/wallet", "sidebar.wallet", "Wallet", "account_balance_wallet", "account_balance_wallet"},
    {"/profile", "sidebar.profile", "Profile", "person_outline", "person"},
};

SidebarTexts sidebarTexts(const OrvoAppState &state) {
    return {state.t(QStringLiteral("user.quick_actions"), QStringLiteral("Quick Actions")),
            state.t(QStringLiteral("layout.logout"), QStringLiteral("Log out")),
            state.t(QStringLiteral("mobile.change_server"), QStringLiteral("Change server"))};
}

} // namespace

ResponsiveShell::ResponsiveShell(QWidget *parent)
    : KitWidget(parent)
    , _content(new QWidget(this))
    , _pages(new QStackedLayout(_content)) {
    OrvoAppState &state = OrvoAppState::of(this);
    const NavItems items = navItems(state);
    _sidebar = new DesktopSidebar(items, sidebarTexts(state), this);
    _bottomNav = new TerminalBottomNav(items, 0, this);
    _pages->setContentsMargins(0, 0, 0, 0);

    // An unknown or empty name leaves the name as it was.
    if (const auto &user = SessionManager::instance().sessionUser(); user && !user->isEmpty())
        _username = *user;
    _sidebar->setUsername(_username);
    _sidebar->setServerHost(_brandLabel(ApiClient::instance().baseUrl()));

    // The count is part of the items, so a change sets the entries of both bars again.
    connect(&state.orderWatch(), &OrderWatch::unseenCountChanged, this, [this] { render(); });
    connect(_sidebar, &DesktopSidebar::navigate, this,
            [this](const QString &path) { OrvoAppState::of(this).router().go(path); });
    // The handler is a coroutine and a signal cannot await it, so runDetached() starts it on its
    // own.
    connect(_sidebar, &DesktopSidebar::logoutRequested, this, [this] { runDetached(_onLogout()); });
    connect(_sidebar, &DesktopSidebar::changeServerRequested, this,
            [this] { runDetached(_onChangeServer()); });
    // navItems() adds one entry per row in table order, so the tapped index is also a row number:
    // 3 gives /wallet.
    connect(_bottomNav, &TerminalBottomNav::tapped, this, [this](int index) {
        OrvoAppState::of(this).router().go(QString::fromLatin1(kDestinations[index].path));
    });
    // Ctrl+1 to Ctrl+5 go to the five sections in the order the bars show them.
    for (int i = 0; i < int(std::size(kDestinations)); ++i) {
        // The codes of the digit keys follow one another, so i = 0 gives Ctrl+1 and i = 4 gives
        // Ctrl+5.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            OrvoAppState::of(this).router().go(QString::fromLatin1(kDestinations[i].path));
        });
    }
    // The bars and the page area are placed by hand, not by a layout, so they need a first
    // placement here.
    _layout();
}

NavItems ResponsiveShell::navItems(const OrvoAppState &state) {
    NavItems items;
    for (const Destination &d : kDestinations)
        items.append({QString::fromLatin1(d.path),
                      state.t(QString::fromLatin1(d.key), QString::fromLatin1(d.english)),
                      QString::fromLatin1(d.icon), QString::fromLatin1(d.activeIcon)});
    // Results the user has not opened yet wait under Orders.
    for (NavItem &item : items)
        if (item.path == QLatin1String("/orders")) item.badge = state.orderWatch().unseenCount();
    return items;
}

int ResponsiveShell::_indexFromPath(const QString &location) {
    // /profile/erase gives 4. /order/7 lacks the last letter of /orders and gives 0, as does
    // /deposit.
    for (int i = 0; i < int(std::size(kDestinations)); ++i)
        if (location.startsWith(QLatin1String(kDestinations[i].path))) return i;
    return 0;
}

std::optional<QString> ResponsiveShell::_serverHost(const std::optional<QString> &baseUrl) {
    return serverHost(baseUrl);
}

QString ResponsiveShell::_brandLabel(const std::optional<QString> &baseUrl) {
    return _serverHost(baseUrl).value_or(QString());
}

void ResponsiveShell::showPage(QWidget *page, const QString &location) {
    // A page already in the stack is not added twice; it is only brought to the front with its
    // state intact.
    if (_pages->indexOf(page) < 0) _pages->addWidget(page);
    _pages->setCurrentWidget(page);
    _location = location;
    _sidebar->setLocation(location);
    _bottomNav->setCurrentIndex(_indexFromPath(location));
}

bool ResponsiveShell::isDesktopLayout() const {
    return Responsive::isDesktop(Responsive::forWidth(width()));
}

void ResponsiveShell::render() {
    const OrvoAppState &state = OrvoAppState::of(this);
    const NavItems items = navItems(state);
    _sidebar->setItems(items);
    _sidebar->setTexts(sidebarTexts(state));
    _bottomNav->setItems(items);
}

void ResponsiveShell::retranslate() {
    render();
}

void ResponsiveShell::resizeEvent(QResizeEvent *event) {
    KitWidget::resizeEvent(event);
    _layout();
}

void ResponsiveShell::_layout() {
    const bool desktop = isDesktopLayout();
    _sidebar->setVisible(desktop);
    _bottomNav->setVisible(!desktop);
    if (desktop) {
        _sidebar->setGeometry(0, 0, DesktopSidebar::kWidth, height());
        _content->setGeometry(DesktopSidebar::kWidth, 0, width() - DesktopSidebar::kWidth,
                              height());
    } else {
        const int bar = TerminalBottomNav::kHeight;
        _content->setGeometry(0, 0, width(), height() - bar);
        _bottomNav->setGeometry(0, height() - bar, width(), bar);
    }
}

void ResponsiveShell::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(TerminalStyle::of(this).palette().bg));
}

QCoro::Task<> ResponsiveShell::_onLogout() {
    // The user may have moved on during the wait, and a shell that is no longer visible must not
    // pull them to the login page. go() replaces the whole stack, so no in-app page is left to go
    // back to.
    co_await guarded(this, forgetSession());
    if (isVisible()) OrvoAppState::of(this).router().go(QStringLiteral("/login"));
}

QCoro::Task<> ResponsiveShell::_onChangeServer() {
    // The page changes after the wait, as in _onLogout(), but to /setup, because a new server
    // address is needed before a sign-in.
    co_await guarded(this, forgetEverything());
    if (isVisible()) OrvoAppState::of(this).router().go(QStringLiteral("/setup"));
}

} // namespace orvo
