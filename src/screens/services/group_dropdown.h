#pragma once

#include "data/models/service.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>
#include <optional>

namespace orvo {

// The group selector in a box, for windows without the group column. A tap opens a sheet over
// 60 % of the window's height listing "all groups" and every group, the current one ticked.
class GroupDropdown : public KitWidget {
    Q_OBJECT

public:
    using OnPick = std::function<void(std::optional<qint64>)>;

    GroupDropdown(const QList<ServiceGroup> &groups, std::optional<qint64> selected,
                  const QString &allGroups, OnPick onPick, QWidget *parent = nullptr);

    // The name in the box: the selected group's, else the "all groups" text.
    static QString selectedName(const QList<ServiceGroup> &groups, std::optional<qint64> selected,
                                const QString &allGroups);
    QString shownName() const { return _shown; }
    void openSheet();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<ServiceGroup> _groups;
    std::optional<qint64> _selected;
    QString _allGroups;
    OnPick _onPick;
    QString _shown;
};

} // namespace orvo
