#include "screens/wallet/wallet_flow.h"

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
    runDetached(_loadAll());
}

QCoro::Task<> WalletFlow::_loadAll() {
    _loadPendingDeposit();
    co_await _loadBalance();
    co_await _loadTransactions();
    _loading = false;
    Q_EMIT changed();
}

QCoro::Task<> WalletFlow::_loadBalance() {
    try {
        _balance = co_await guarded(this, _api.getBalance());
    } catch (const std::exception &) {
        // Silent: the card keeps the last balance, or 0.
        co_return;
    }
    Q_EMIT changed();
}

QCoro::Task<> WalletFlow::_loadTransactions() {
    const int page = _currentPage;
    try {
        const PaginatedResponse<TransactionItem> reply =
            co_await guarded(this, _api.getTransactions(page));
        // A slower answer for a page the user already left must not replace the newer one.
        if (page != _currentPage) co_return;
        _transactions = reply.items;
        _totalPages = PaginationWindow::pageCount(reply.total_pages);
    } catch (const std::exception &) {
        // Silent: the list keeps what it showed.
        co_return;
    }
    Q_EMIT changed();
}

void WalletFlow::_loadPendingDeposit() {
    const std::optional<QString> uid = SessionManager::instance().getPendingDepositUid();
    _pendingDepositId = uid && !uid->isEmpty() ? uid : std::nullopt;
}

QCoro::Task<> WalletFlow::refresh() {
    _loadPendingDeposit();
    Q_EMIT changed();
    QCoro::Task<> balance = _loadBalance();
    QCoro::Task<> transactions = _loadTransactions();
    co_await std::move(balance);
    co_await std::move(transactions);
}

void WalletFlow::changePage(int page) {
    _currentPage = page;
    Q_EMIT changed();
    runDetached(_loadTransactions());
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
