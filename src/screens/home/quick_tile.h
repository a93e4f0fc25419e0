#pragma once

#include "widgets/pressable_card.h"

#include <functional>

namespace orvo {

// A shortcut of the home screen: an accent-tinted icon square and the upper-cased label. In a row
// of tiles (compact) the icon stands above a centred label of up to two lines; in a column the
// label follows the icon on one line and an arrow closes the tile.
class QuickTile : public PressableCard {
    Q_OBJECT

public:
    QuickTile(const QString &icon, const QString &label, bool compact, std::function<void()> onTap,
              QWidget *parent = nullptr);

    const QString &label() const { return _label; }
    bool isCompact() const { return _compact; }

private:
    QString _label;
    bool _compact;
};

// The three shortcuts (services, orders, wallet) as a row of compact tiles or a column of full
// ones; a tap switches the router to the tile's section.
QWidget *
buildQuickActions(bool asRow,
                  const std::function<QString(const QString &, const QString &)> &translate,
                  const std::function<void(const QString &)> &go);

} // namespace orvo
