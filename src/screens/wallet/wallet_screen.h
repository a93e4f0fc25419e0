#pragma once

#include "widgets/page.h"

#include <QCoroTask>
#include <QList>

namespace orvo {

class CsvExport;
class GradientBalanceCard;
class PendingDepositCard;
class PullRefreshArea;
class SavedDataNotice;
class TransactionsTable;
class TxCard;
class WalletFlow;
class WalletScreenSkeleton;
class WalletTopBlock;

// The wallet: balance, paged movements, a reminder of an unfinished deposit and the way to add
// funds. Loads fail silently and keep what was shown.
class WalletScreen : public Page {
    Q_OBJECT

public:
    explicit WalletScreen(QWidget *parent = nullptr);

    void render() override;

    const WalletFlow &flow() const { return *_flow; }
    bool isWideLayout() const { return _wide; }
    PullRefreshArea *scrollArea() const { return _scroll; }
    // The parts of the body as last built; null or empty when not shown.
    PendingDepositCard *pendingCard() const { return _pendingCard; }
    TransactionsTable *table() const { return _table; }
    WalletTopBlock *topBlock() const { return _topBlock; }
    GradientBalanceCard *balanceCard() const { return _balanceCard; }
    QList<TxCard *> txCards() const;
    SavedDataNotice *savedNotice() const { return _notice; }
    const CsvExport &csvExport() const { return *_export; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void restyle() override;
    void retranslate() override;

private:
    QCoro::Task<> _pullRefresh();
    void _continuePendingDeposit();

    QWidget *_buildMobileBody();
    QWidget *_buildDesktopBody();
    QWidget *_buildBalanceCard();
    QWidget *_buildRechargeButton();
    QWidget *_buildPendingDepositCard();
    QWidget *_buildTransactionsLabel();
    QWidget *_buildNoTransactions();
    QWidget *_buildPagination();
    // The context menu entry of the amounts the pointer can select.
    QString _copyLabel() const;
    // Saved data stand in for the placeholder until the live data arrive.
    bool _showsPlaceholder() const;

    WalletFlow *_flow;
    bool _wide = false;
    WalletScreenSkeleton *_skeleton;
    PullRefreshArea *_scroll;
    SavedDataNotice *_notice;
    CsvExport *_export;
    PendingDepositCard *_pendingCard = nullptr;
    TransactionsTable *_table = nullptr;
    WalletTopBlock *_topBlock = nullptr;
    GradientBalanceCard *_balanceCard = nullptr;
    QWidget *_txList = nullptr;
};

} // namespace orvo
