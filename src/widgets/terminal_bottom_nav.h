#pragma once

#include "widgets/nav_item.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

class TerminalNavItem;

// The navigation bar of narrow windows: the items share the width equally under a top line.
class TerminalBottomNav : public KitWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 70;

    explicit TerminalBottomNav(const NavItems &items, int currentIndex = 0,
                               QWidget *parent = nullptr);

    void setItems(const NavItems &items);
    void setCurrentIndex(int index);
    int currentIndex() const { return _current; }
    TerminalNavItem *item(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TerminalNavItem *> _items;
    int _current;
};

} // namespace orvo
