#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace orvo {

// The balance card with the shortcuts, arranged by the width this block gets: from 900 px the
// card and a column of tiles side by side (3 : 2), below that the card above a row of tiles.
class TopBlock : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideFrom = 900;
    using QuickActionsFactory = std::function<QWidget *(bool asRow)>;

    TopBlock(QWidget *balance, QuickActionsFactory quickActions, QWidget *parent = nullptr);

    bool isSideBySide() const { return _sideBySide; }
    QWidget *quickActions() const { return _quick; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _arrange(bool sideBySide);

    QWidget *_balance;
    QuickActionsFactory _factory;
    QWidget *_quick = nullptr;
    QBoxLayout *_layout;
    bool _sideBySide = false;
};

} // namespace orvo
