#include "screens/wallet/wallet_flow.h"

#include "data/repositories/saved_views.h"
#include "data/repositories/session_manager.h"
#include "utils/guarded_task.h"
#include "widgets/pagination_window.h"

#include <exception>

namespace orvo {
namespace {

// Runs to its end even when the wallet is closed meanwhile: the stored deposit goes whatever the
// server answered, or whether it answered at all. Only the deposit that was cancelled goes; one
// started meanwhile stays stored.
QCoro::Task<> forgetStoredDeposit(QCoro::Task<> cancel, QString uid) {
    try {
        co_await std::move(cancel);
    } catch (const std::exception &) {
        // The server may be unreachable or already done with it; the local deposit goes anyway.
    }
    SessionManager &session = SessionManager::instance();
    if (session.getPendingDepositUid().value_or(QString()) == uid) session.clearPendingDeposit();
}

} // namespace

WalletFlow::WalletFlow(QObject *parent)
    : QObject(parent) {}

void WalletFlow::start() {
    _restoreSaved();
    runDetached(_loadAll());
    // Saved data show at once, before any reply.
    if (_saved.isShown()) Q_EMIT changed();
}

void WalletFlow::_restoreSaved() {
    const auto balance = readSavedRecord(SavedViewId::Balance, &BalanceResponse::fromJson);
    const auto transactions = readSavedPage<TransactionItem>(SavedViewId::Transactions);
    // Both parts or neither: a saved balance beside an empty list would read as no movements.
    if (!balance || !transactions) return;
    if (!_saved.take(balance->savedAt) || !_saved.take(transactions->savedAt)) return;
    _balance = balance->value;
    _transactions = transactions->value.items;
    _totalPages = PaginationWindow::pageCount(transactions->value.total_pages);
}

QCoro::Task<> WalletFlow::_loadAll() {
    _loadPendingDeposit();
    const bool balance = co_await _loadBalance();
    const bool transactions = co_await _loadTransactions();
    _loading = false;
    _settleSaved(balance, transactions);
    Q_EMIT changed();
}

void WalletFlow::_settleSaved(bool balance, bool transactions) {
    if (balance && transactions)
        _saved.replaceByLive();
    else
        _saved.loadFailed();
}

QCoro::Task<bool> WalletFlow::_loadBalance() {
    try {
        _balance = co_await guarded(this, _api.getBalance());
    } catch (const std::exception &) {
        // Silent: the card keeps the last balance, or 0.
        co_return false;
    }
    saveView(SavedViewId::Balance, _balance->toJson());
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> WalletFlow::_loadTransactions() {
    const int page = _currentPage;
    try {
        const PaginatedResponse<TransactionItem> reply =
            co_await guarded(this, _api.getTransactions(page));
        // A slower answer for a page the user already left must not replace the newer one.
        if (page != _currentPage) co_return false;
        _transactions = reply.items;
        _totalPages = PaginationWindow::pageCount(reply.total_pages);
        if (page == 1) saveView(SavedViewId::Transactions, pageJson(reply));
    } catch (const std::exception &) {
        // Silent: the list keeps what it showed.
        co_return false;
    }
    Q_EMIT changed();
    co_return true;
}

void WalletFlow::_loadPendingDeposit() {
    const std::optional<QString> uid = SessionManager::instance().getPendingDepositUid();
    _pendingDepositId = uid && !uid->isEmpty() ? uid : std::nullopt;
}

QCoro::Task<> WalletFlow::refresh() {
    _loadPendingDeposit();
    _saved.reloading();
    Q_EMIT changed();
    QCoro::Task<bool> balance = _loadBalance();
    QCoro::Task<bool> transactions = _loadTransactions();
    const bool balanceApplied = co_await std::move(balance);
    const bool transactionsApplied = co_await std::move(transactions);
    _settleSaved(balanceApplied, transactionsApplied);
    Q_EMIT changed();
}

void WalletFlow::retry() {
    runDetached(refresh());
}

void WalletFlow::changePage(int page) {
    _currentPage = page;
    Q_EMIT changed();
    runDetached(_pageTransactions());
}

QCoro::Task<> WalletFlow::_pageTransactions() {
    co_await _loadTransactions();
}

void WalletFlow::cancelPendingDeposit() {
    runDetached(_cancelPendingDeposit());
}

QCoro::Task<> WalletFlow::_cancelPendingDeposit() {
    if (!_pendingDepositId || _cancelling) co_return;
    const QString uid = *_pendingDepositId;
    _cancelling = true;
    Q_EMIT changed();
    co_await guarded(this, forgetStoredDeposit(_api.cancelDeposit(uid), uid));
    _cancelling = false;
    _pendingDepositId.reset();
    Q_EMIT changed();
}

} // namespace orvo
