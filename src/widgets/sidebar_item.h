#pragma once

#include "widgets/nav_item.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

class Animation;

// One destination in the side bar, with three looks (selected, hovered, plain) that blend into
// each other instead of jumping.
class SidebarItem : public KitButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 40;
    static constexpr int kLookMs = 120;

    explicit SidebarItem(NavItem item, QWidget *parent = nullptr);

    void setItem(const NavItem &item);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    NavItem _item;
    bool _selected = false;
    Animation *_selection;
    Animation *_hover;
    KitFont _plainFont;
    KitFont _selectedFont;
    KitFont _badgeFont;
};

} // namespace orvo
