#pragma once

#include "widgets/nav_item.h"
#include "widgets/terminal/kit_widget.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QStackedLayout;

namespace orvo {

class DesktopSidebar;
class OrvoAppState;
struct ResponsiveShellTestAccess;
class TerminalBottomNav;

// The frame around the in-app pages: a side bar on wide windows, a bottom bar on narrow ones,
// chosen again on every resize. It stays the same object while the user moves between in-app
// pages, so the user name is read once per entry into the frame.
class ResponsiveShell : public KitWidget {
    Q_OBJECT

public:
    explicit ResponsiveShell(QWidget *parent = nullptr);

    // Shows `page` (adding it when new) for `location`; pages below it stay as they were.
    void showPage(QWidget *page, const QString &location);

    bool isDesktopLayout() const;
    DesktopSidebar *sidebar() const { return _sidebar; }
    TerminalBottomNav *bottomNav() const { return _bottomNav; }
    const QString &username() const { return _username; }

    static NavItems navItems(const OrvoAppState &state);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void retranslate() override;

private:
    // The shell's tests check the pure helpers below directly.
    friend struct ResponsiveShellTestAccess;

    // The bottom bar's item for a location: the first matching prefix, else Home.
    static int _indexFromPath(const QString &location);
    // The host of the HTTP client's base URL, the whole URL when it has none, or none at all.
    static std::optional<QString> _serverHost(const std::optional<QString> &baseUrl);
    static QString _brandLabel(const std::optional<QString> &baseUrl);

    QCoro::Task<> _onLogout();
    QCoro::Task<> _onChangeServer();
    void render();
    void _layout();

    QString _location;
    QString _username;
    QWidget *_content;
    QStackedLayout *_pages;
    DesktopSidebar *_sidebar;
    TerminalBottomNav *_bottomNav;
};

} // namespace orvo
