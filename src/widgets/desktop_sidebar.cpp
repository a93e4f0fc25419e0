/*
 * Builds the navigation column once, then updates its parts in place through the setters. _items
 * and _nav run in parallel: the entry at an index shows the nav item at that index, and
 * setLocation compares that item's path with the location. Clicks leave as signals, and the code
 * here does not change the selection on a click; that happens when the owner calls setLocation.
 * The background and the lines are painted by the side bar itself, beneath its children.
 */
#include "widgets/desktop_sidebar.h"

#include "config/terminal_style.h"
#include "widgets/icon_button.h"
#include "widgets/sidebar_item.h"
#include "widgets/sidebar_parts.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

namespace {

constexpr int kPadding = 16;
constexpr int kServerTagSize = 9;

} // namespace

DesktopSidebar::DesktopSidebar(const NavItems &items, const SidebarTexts &texts, QWidget *parent)
    : KitWidget(parent)
    , _brand(new BrandRow(this))
    , _caption(new TerminalLabel(texts.quickActions, std::nullopt, 10, this))
    , _nav(items)
    , _avatar(new SquareInitial(this))
    , _username(new ElidedText(this))
    , _logout(new IconButton(QStringLiteral("logout"), texts.logout, true, this))
    , _serverTag(new TerminalCornerTag(QString(), std::nullopt, kServerTagSize, this))
    , _changeServer(new TextLink(QStringLiteral("swap_horiz"), this)) {
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kPadding, 0, kPadding);
    column->setSpacing(0);

    auto *brand = new QHBoxLayout;
    brand->setContentsMargins(kPadding, 0, kPadding, 0);
    brand->addWidget(_brand);
    column->addLayout(brand);
    column->addSpacing(24);

    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(kPadding, 0, kPadding, 0);
    caption->addWidget(_caption);
    column->addLayout(caption);
    column->addSpacing(8);

    for (const NavItem &nav : items) {
        auto *entry = new SidebarItem(nav, this);
        // The handler keeps its own copy of the path, because nav is a reference into the caller's
        // list and may not outlive it.
        connect(entry, &SidebarItem::clicked, this,
                [this, path = nav.path] { Q_EMIT navigate(path); });
        column->addWidget(entry);
        _items.append(entry);
    }
    // The stretch takes the spare height, which holds the entries at the top and the user and
    // server parts at the bottom.
    column->addStretch(1);

    // This widget just reserves a one-pixel row in the column; paintEvent fills its geometry with
    // the line colour.
    _divider = new QWidget(this);
    _divider->setFixedHeight(1);
    column->addWidget(_divider);
    column->addSpacing(12);

    auto *user = new QHBoxLayout;
    user->setContentsMargins(kPadding, 0, kPadding - 6, 0);
    user->setSpacing(10);
    user->addWidget(_avatar);
    user->addWidget(_username, 1);
    user->addWidget(_logout);
    column->addLayout(user);
    column->addSpacing(12);

    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(kPadding, 0, kPadding, 0);
    footer->setSpacing(8);
    footer->addWidget(_serverTag, 0, Qt::AlignLeft);
    footer->addWidget(_changeServer, 0, Qt::AlignLeft);
    column->addLayout(footer);

    connect(_logout, &IconButton::clicked, this, &DesktopSidebar::logoutRequested);
    connect(_changeServer, &TextLink::clicked, this, &DesktopSidebar::changeServerRequested);
    // The setters bring the parts to their starting state: a "?" as avatar, a middle dot as brand
    // initial and no server tag.
    setTexts(texts);
    setUsername(QString());
    setServerHost(QString());
}

void DesktopSidebar::setItems(const NavItems &items) {
    // The new list must be as long as the one given to the constructor. No entries are added or
    // removed here, and setLocation reads _nav at the index of each entry.
    _nav = items;
    for (int i = 0; i < _items.size() && i < items.size(); ++i)
        _items.at(i)->setItem(items.at(i));
}

void DesktopSidebar::setTexts(const SidebarTexts &texts) {
    _caption->setText(texts.quickActions);
    _logout->setToolTip(texts.logout);
    _logout->setAccessibleName(texts.logout);
    _changeServer->setText(texts.changeServer);
    _changeServer->updateGeometry();
}

void DesktopSidebar::setLocation(const QString &location) {
    // Entries are tested one by one against the start of the location, so with a path of "/orders"
    // both "/orders" and "/orders/7" select that entry.
    for (int i = 0; i < _items.size(); ++i)
        _items.at(i)->setSelected(location.startsWith(_nav.at(i).path));
}

void DesktopSidebar::setUsername(const QString &username) {
    _user = username;
    // "anna" gives "A"; an empty name, as before sign-in data is set, gives "?".
    _avatar->setInitial(username.isEmpty() ? QStringLiteral("?") : username.left(1).toUpper());
    _username->setText(username);
}

void DesktopSidebar::setServerHost(const QString &host) {
    _host = host;
    _brand->setLabel(host, _brandInitial(host));
    _serverTag->setText(host);
    // A hidden widget takes no room in its layout, so the change-server link moves up when there
    // is no host.
    _serverTag->setVisible(!host.isEmpty());
}

int DesktopSidebar::selectedIndex() const {
    // The first selected entry wins if there are several, and -1 means that none is selected.
    for (int i = 0; i < _items.size(); ++i)
        if (_items.at(i)->isSelected()) return i;
    return -1;
}

SidebarItem *DesktopSidebar::item(int index) const {
    // value gives a null pointer for an index out of range, where at would fail, so callers have
    // to check the result.
    return _items.value(index);
}

QString DesktopSidebar::_brandInitial(const QString &label) {
    return label.isEmpty() ? QStringLiteral("\u00B7") : label.left(1).toUpper();
}

void DesktopSidebar::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(pal.surface));
    // The border on the right edge is one pixel wide: at a width of 220 it is column 219.
    p.fillRect(QRect(width() - 1, 0, 1, height()), QColor::fromRgba(pal.line));
    p.fillRect(_divider->geometry(), QColor::fromRgba(pal.line));
}

} // namespace orvo
