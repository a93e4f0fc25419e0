#pragma once

#include "data/api/api_service.h"
#include "data/models/wallet.h"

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
    // load is over when all three are.
    void start();

    bool isLoading() const { return _loading; }
    const std::optional<BalanceResponse> &balance() const { return _balance; }
    const QList<TransactionItem> &transactions() const { return _transactions; }
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    const std::optional<QString> &pendingDepositId() const { return _pendingDepositId; }
    bool isCancelling() const { return _cancelling; }

    // The three loads at once; done when all three are.
    QCoro::Task<> refresh();
    // The old movements stay until the new page arrives.
    void changePage(int page);
    // Tells the server, whatever it answers, and forgets the stored deposit. A press while one
    // cancel is under way does nothing.
    void cancelPendingDeposit();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _loadAll();
    QCoro::Task<> _loadBalance();
    QCoro::Task<> _loadTransactions();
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
};

} // namespace orvo
