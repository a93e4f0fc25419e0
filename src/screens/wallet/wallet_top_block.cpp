/*
 * One box layout serves both arrangements: resizeEvent() asks walletTopBlockIsRow() about the new
 * width and calls _arrange() just when the answer differs from _row.
 */
#include "screens/wallet/wallet_top_block.h"

#include "screens/wallet/transaction_rules.h"
#include "screens/wallet/wallet_style.h"

#include <QBoxLayout>

namespace orvo {

WalletTopBlock::WalletTopBlock(QWidget *balanceCard, QWidget *rechargeButton, QWidget *parent)
    : QWidget(parent)
    , _button(rechargeButton)
    , _layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->addWidget(balanceCard, 1);
    _layout->addWidget(rechargeButton, 0);
    // _row already starts as false, so resizeEvent() alone would not apply the stacked spacing and
    // button limits to a block that starts out narrow.
    _arrange(false);
}

void WalletTopBlock::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool row = walletTopBlockIsRow(width());
    if (row != _row) _arrange(row);
}

void WalletTopBlock::_arrange(bool row) {
    _row = row;
    _layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _layout->setSpacing(row ? kWalletTopBlock.rowGap : kWalletTopBlock.stackGap);
    _button->setMinimumWidth(row ? kWalletTopBlock.buttonColumn : 0);
    // Equal limits fix the button's width in a row; QWIDGETSIZE_MAX lifts that cap again for the
    // stack.
    _button->setMaximumWidth(row ? kWalletTopBlock.buttonColumn : QWIDGETSIZE_MAX);
    _layout->setAlignment(_button, row ? Qt::AlignTop : Qt::Alignment());
}

} // namespace orvo
