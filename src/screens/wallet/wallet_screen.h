#pragma once

#include "data/api/api_service.h"
#include "data/models/wallet.h"
#include "widgets/page.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace orvo {

class GradientBalanceCard;
class PendingDepositCard;
class PullRefreshArea;
class TransactionsTable;
class TxCard;
class WalletScreenSkeleton;
class WalletTopBlock;

// The wallet: balance, paged movements, a reminder of an unfinished deposit and the way to add
// funds. Loads fail silently and keep what was shown.
class WalletScreen : public Page {
    Q_OBJECT

public:
    explicit WalletScreen(QWidget *parent = nullptr);

    void render();

    bool isLoading() const { return _state.loading; }
    const std::optional<QString> &pendingDepositId() const { return _state.pendingDepositId; }
    int currentPage() const { return _state.currentPage; }
    bool isWideLayout() const { return _wide; }
    PullRefreshArea *scrollArea() const { return _scroll; }
    // The parts of the body as last built; null or empty when not shown.
    PendingDepositCard *pendingCard() const { return _pendingCard; }
    TransactionsTable *table() const { return _table; }
    WalletTopBlock *topBlock() const { return _topBlock; }
    GradientBalanceCard *balanceCard() const { return _balanceCard; }
    QList<TxCard *> txCards() const;

    // The three loads at once; done when all three are.
    QCoro::Task<> _refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        bool loading = true;
        std::optional<BalanceResponse> balance;
        QList<TransactionItem> transactions;
        int currentPage = 1;
        int totalPages = 1;
        std::optional<QString> pendingDepositId;
        bool cancelling = false;
    };

    QCoro::Task<> _loadAll();
    QCoro::Task<> _loadBalance();
    QCoro::Task<> _loadTransactions();
    void _loadPendingDeposit();
    QCoro::Task<> _pullRefresh();
    QCoro::Task<> _cancelPendingDeposit();
    void _continuePendingDeposit();
    void _changePage(int page);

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

    State _state;
    ApiService _api;
    bool _wide = false;
    TitleBar *_titleBar;
    WalletScreenSkeleton *_skeleton;
    PullRefreshArea *_scroll;
    PendingDepositCard *_pendingCard = nullptr;
    TransactionsTable *_table = nullptr;
    WalletTopBlock *_topBlock = nullptr;
    GradientBalanceCard *_balanceCard = nullptr;
    QWidget *_txList = nullptr;
};

} // namespace orvo
