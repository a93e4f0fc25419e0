#pragma once

#include <QList>
#include <QString>

namespace orvo {

// One destination of the navigation bars: where it leads, its label, its two icons and the count
// of news waiting there (none at zero).
struct NavItem {
    QString path;
    QString label;
    QString icon;
    QString activeIcon;
    int badge = 0;
};

using NavItems = QList<NavItem>;

} // namespace orvo
