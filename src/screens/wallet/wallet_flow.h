#pragma once

#include "data/api/api_service.h"
#include "data/models/wallet.h"
#include "utils/saved_copy.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace orvo {

// What the wallet shows: the balance, a page of movements and the stored deposit that was started
// and not finished, with cancelling that deposit. Loads fail silently and keep what was shown.
class WalletFlow : public QObject {
    Q_OBJECT

public:
    explicit WalletFlow(QObject *parent = nullptr);

    // The stored deposit, then the balance, then the movements, one after the other; the first
    // load is over when all three are. The balance and first page saved in an earlier session,
    // when there are any, show meanwhile.
    void start();

    bool isLoading() const { return _loading; }
    const std::optional<BalanceResponse> &balance() const { return _balance; }
    const QList<TransactionItem> &transactions() const { return _transactions; }
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    const std::optional<QString> &pendingDepositId() const { return _pendingDepositId; }
    bool isCancelling() const { return _cancelling; }
    // Whether the balance or movements shown were saved in an earlier session.
    const SavedCopy &saved() const { return _saved; }

    // The three loads at once; done when all three are.
    QCoro::Task<> refresh();
    // The same, started after a load failed.
    void retry();
    // The old movements stay until the new page arrives.
    void changePage(int page);
    // Tells the server, whatever it answers, and forgets the stored deposit. A press while one
    // cancel is under way does nothing.
    void cancelPendingDeposit();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _loadAll();
    // Each answers whether its reply was applied.
    QCoro::Task<bool> _loadBalance();
    QCoro::Task<bool> _loadTransactions();
    QCoro::Task<> _pageTransactions();
    void _restoreSaved();
    // Live data replace the saved copy only once both of its parts have arrived.
    void _settleSaved(bool balance, bool transactions);
    void _loadPendingDeposit();
    QCoro::Task<> _cancelPendingDeposit();

    ApiService _api;
    bool _loading = true;
    std::optional<BalanceResponse> _balance;
    QList<TransactionItem> _transactions;
    int _currentPage = 1;
    int _totalPages = 1;
    std::optional<QString> _pendingDepositId;
    bool _cancelling = false;
    SavedCopy _saved;
};

} // namespace orvo
