#pragma once

#include "data/models/service.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>
#include <optional>

namespace orvo {

// The column of service groups beside the grid on wide windows: "all groups" first, then every
// group in the server's order; the selected entry is raised and marked with the accent.
class GroupPanel : public KitWidget {
    Q_OBJECT

public:
    using OnPick = std::function<void(std::optional<qint64>)>;

    GroupPanel(const QList<ServiceGroup> &groups, std::optional<qint64> selected,
               const QString &allGroups, OnPick onPick, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One entry of the group column: a single line cut with an ellipsis.
class GroupTile : public KitWidget {
    Q_OBJECT

public:
    GroupTile(const QString &label, bool selected, std::function<void()> onTap,
              QWidget *parent = nullptr);

    const QString &label() const { return _label; }
    bool isSelected() const { return _selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label;
    bool _selected;
    std::function<void()> _onTap;
};

} // namespace orvo
