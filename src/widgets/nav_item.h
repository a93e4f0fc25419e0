#pragma once

#include <QList>
#include <QString>

namespace orvo {

// One destination of the navigation bars: where it leads, its label and its two icons.
struct NavItem {
    QString path;
    QString label;
    QString icon;
    QString activeIcon;
};

using NavItems = QList<NavItem>;

} // namespace orvo
