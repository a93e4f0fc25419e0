#pragma once

#include "widgets/nav_item.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

// One cell of the bottom bar: icon over an upper-cased label; the active cell is marked by its
// accent icon and a short bar on its top edge.
class TerminalNavItem : public KitButton {
    Q_OBJECT

public:
    explicit TerminalNavItem(NavItem item, QWidget *parent = nullptr);

    void setItem(const NavItem &item);
    void setActive(bool active);
    bool isActive() const { return _active; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavItem _item;
    bool _active = false;
    KitFont _font;
    KitFont _badgeFont;
};

} // namespace orvo
