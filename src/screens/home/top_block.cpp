/*
 * Places one lasting balance widget above or beside a shortcuts widget that the factory makes anew
 * for each arrangement. A resize rebuilds only when the width crosses the threshold, so resizing
 * within one range leaves both widgets alone.
 */
#include "screens/home/top_block.h"

#include "screens/home/home_style.h"
#include "widgets/terminal/kit_widget.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace orvo {

TopBlock::TopBlock(QWidget *balance, QuickActionsFactory quickActions, QWidget *parent)
    : QWidget(parent)
    , _balance(balance)
    , _factory(std::move(quickActions))
    , _layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _arrange(false);
}

void TopBlock::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool sideBySide = event->size().width() >= kSideBySideFrom;
    // At 899 px the block is stacked, at 900 px side by side.
    if (sideBySide != _sideBySide) _arrange(sideBySide);
}

void TopBlock::_arrange(bool sideBySide) {
    _sideBySide = sideBySide;
    // takeAt gives up the layout item, not its widget, so _balance survives the deletion and is
    // added again below.
    while (_layout->count())
        delete _layout->takeAt(0);
    KitWidget::retire(_quick);
    _quick = _factory(!sideBySide);
    _quick->setParent(this);
    _layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _layout->setSpacing(kHome.topGap);
    // Side by side the card keeps its own height, centred beside the taller column of tiles.
    _layout->addWidget(_balance, sideBySide ? 3 : 0,
                       sideBySide ? Qt::AlignVCenter : Qt::Alignment());
    _layout->addWidget(_quick, sideBySide ? 2 : 0);
    _quick->show();
}

} // namespace orvo
