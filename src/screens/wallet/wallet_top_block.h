#pragma once

#include <QWidget>

class QBoxLayout;

namespace orvo {

// The balance card with the Recharge button: side by side when the block is wide enough, else
// the button stretched under the card. It decides again on every resize.
class WalletTopBlock : public QWidget {
    Q_OBJECT

public:
    WalletTopBlock(QWidget *balanceCard, QWidget *rechargeButton, QWidget *parent = nullptr);

    bool isRow() const { return _row; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _arrange(bool row);

    QWidget *_button;
    QBoxLayout *_layout;
    bool _row = false;
};

} // namespace orvo
