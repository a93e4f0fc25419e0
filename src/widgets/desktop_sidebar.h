#pragma once

#include "widgets/nav_item.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

class QLabel;

namespace orvo {

class IconButton;
class SidebarItem;
class TerminalCornerTag;
class TerminalLabel;

// The texts the side bar shows besides the item labels, already translated by the caller.
struct SidebarTexts {
    QString quickActions;
    QString logout;
    QString changeServer;
};

// The navigation column of wide windows: brand, the destinations, the signed-in user with the
// sign-out action, the server and the change-server action.
class DesktopSidebar : public KitWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 220;

    DesktopSidebar(const NavItems &items, const SidebarTexts &texts, QWidget *parent = nullptr);

    void setItems(const NavItems &items);
    void setTexts(const SidebarTexts &texts);
    // An item is selected when the location begins with its path; "/order/5" selects none.
    void setLocation(const QString &location);
    void setUsername(const QString &username);
    // The server's host, which is also the brand; "" hides the server tag.
    void setServerHost(const QString &host);

    int selectedIndex() const;
    SidebarItem *item(int index) const;
    QString brandLabel() const { return _host; }

    // The first character of the label upper-cased, or a middle dot for an empty label.
    static QString _brandInitial(const QString &label);

Q_SIGNALS:
    void navigate(const QString &path);
    void logoutRequested();
    void changeServerRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class BrandRow *_brand;
    TerminalLabel *_caption;
    QList<SidebarItem *> _items;
    NavItems _nav;
    QWidget *_divider;
    class SquareInitial *_avatar;
    class ElidedText *_username;
    IconButton *_logout;
    TerminalCornerTag *_serverTag;
    class TextLink *_changeServer;
    QString _host;
    QString _user;
};

} // namespace orvo
