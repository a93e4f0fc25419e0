#include "screens/wallet/wallet_screen.h"
#include "widgets/widget_paint.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/repositories/session_manager.h"
#include "screens/screen_support.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/transactions_table.h"
#include "screens/wallet/tx_card.h"
#include "screens/wallet/wallet_top_block.h"
#include "widgets/animated_list_item.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/page_column.h"
#include "widgets/pagination_controls.h"
#include "widgets/pagination_window.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"

#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr qreal kSpinnerStroke = 2.5;

} // namespace

WalletScreen::WalletScreen(QWidget *parent)
    : Page(parent)
    , _titleBar(addTitleBar())
    , _skeleton(new WalletScreenSkeleton)
    , _scroll(new PullRefreshArea(nullptr, kSpinnerStroke)) {
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(_skeleton, 1);
    body->addWidget(_scroll, 1);
    setBody(body);

    connect(_scroll, &PullRefreshArea::refreshRequested, this,
            [this] { runDetached(_pullRefresh()); });
    connect(&OrvoAppState::of(this), &OrvoAppState::stringsChanged, this, &WalletScreen::render);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] {
        paintPage(this);
        paintPage(_scroll->viewport());
    });
    paintPage(this);
    paintPage(_scroll->viewport());
    render();
    runDetached(_loadAll());
}

QList<TxCard *> WalletScreen::txCards() const {
    return _txList ? _txList->findChildren<TxCard *>() : QList<TxCard *>();
}

void WalletScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!_state.loading && Responsive::isDesktop(Responsive::of(this)) != _wide) render();
}

void WalletScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    _titleBar->setTitle(app.t(QStringLiteral("user.wallet"), QStringLiteral("Wallet")));
    _skeleton->setVisible(_state.loading);
    _scroll->setVisible(!_state.loading);
    if (_state.loading) return;

    _wide = Responsive::isDesktop(Responsive::of(this));
    _scroll->setPullEnabled(!_wide);
    _pendingCard = nullptr;
    _table = nullptr;
    _topBlock = nullptr;
    _balanceCard = nullptr;
    _txList = nullptr;
    const int scrolled = _scroll->verticalScrollBar()->value();
    // The old body may hold the button whose press led here: it goes once that press is over.
    if (QWidget *old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    _scroll->setWidget(_wide ? _buildDesktopBody() : _buildMobileBody());
    _scroll->widget()->setAutoFillBackground(false);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *WalletScreen::_buildBalanceCard() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const double amount = _state.balance ? _state.balance->balance : 0;
    const QString currency = app.currencyFor(_state.balance ? _state.balance->currency : QString());
    _balanceCard = new GradientBalanceCard(
        amount,
        app.t(QStringLiteral("user.balance_available"), QStringLiteral("Available balance")),
        currency, SessionManager::instance().getDecimalPlaces());
    _balanceCard->amount()->setSelectable(_copyLabel());
    return _balanceCard;
}

QWidget *WalletScreen::_buildRechargeButton() {
    auto *button = new TerminalButton(
        OrvoAppState::of(this).t(QStringLiteral("deposit.recharge"), QStringLiteral("Recharge")),
        TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    button->setLeadingIcon(QStringLiteral("add"));
    button->setFullWidth(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setOnPressed(
        [this] { OrvoAppState::of(this).router().push(QStringLiteral("/deposit")); });
    return button;
}

// Takes no space without a stored deposit; with one it brings its own gap above it.
QWidget *WalletScreen::_buildPendingDepositCard() {
    if (!_state.pendingDepositId) return nullptr;
    _pendingCard = new PendingDepositCard(
        translatorOf(this), [this] { runDetached(_cancelPendingDeposit()); },
        [this] { _continuePendingDeposit(); });
    _pendingCard->cancelButton()->setLoading(_state.cancelling);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(_pendingCard);
    return box;
}

QString WalletScreen::_copyLabel() const {
    return OrvoAppState::of(this).t(QStringLiteral("common.copy"), QStringLiteral("Copy"));
}

QWidget *WalletScreen::_buildTransactionsLabel() {
    return new TerminalLabel(OrvoAppState::of(this).t(QStringLiteral("sidebar.transactions"),
                                                      QStringLiteral("Transactions")));
}

QWidget *WalletScreen::_buildPagination() {
    return new PaginationControls(_state.currentPage, _state.totalPages,
                                  [this](int page) { _changePage(page); });
}

QWidget *WalletScreen::_buildMobileBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(padding, 0, padding, 0);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(_buildBalanceCard());
    column->addSpacing(12);
    column->addWidget(_buildRechargeButton());
    if (QWidget *pending = _buildPendingDepositCard()) column->addWidget(pending);
    column->addSpacing(22);
    column->addWidget(_buildTransactionsLabel());
    column->addSpacing(10);
    if (_state.transactions.isEmpty()) {
        column->addWidget(_buildNoTransactions());
    } else {
        _txList = new QWidget;
        auto *list = new QVBoxLayout(_txList);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(6);
        for (int i = 0; i < _state.transactions.size(); ++i)
            list->addWidget(
                new AnimatedListItem(i, new TxCard(_state.transactions[i], _copyLabel())));
        column->addWidget(_txList);
        column->addSpacing(6);
    }
    column->addSpacing(6);
    column->addWidget(_buildPagination());
    column->addStretch(1);
    return body;
}

QWidget *WalletScreen::_buildNoTransactions() {
    return new EmptyState(QStringLiteral("swap_horiz"),
                          OrvoAppState::of(this).t(QStringLiteral("user.no_movements"),
                                                   QStringLiteral("No transactions")));
}

QWidget *WalletScreen::_buildDesktopBody() {
    const Breakpoint breakpoint = Responsive::of(this);
    const int padding = Responsive::contentPadding(breakpoint);
    auto *inner = new QWidget;
    if (const auto maxWidth = Responsive::contentMaxWidth(breakpoint))
        inner->setMaximumWidth(*maxWidth);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _topBlock = new WalletTopBlock(_buildBalanceCard(), _buildRechargeButton());
    column->addWidget(_topBlock);
    if (QWidget *pending = _buildPendingDepositCard()) column->addWidget(pending);
    column->addSpacing(28);
    column->addWidget(_buildTransactionsLabel());
    column->addSpacing(10);
    if (_state.transactions.isEmpty()) {
        column->addWidget(_buildNoTransactions());
    } else {
        _table = new TransactionsTable(_state.transactions, translatorOf(this));
        column->addWidget(new TerminalCard(_table));
    }
    column->addSpacing(10);
    column->addWidget(_buildPagination());
    column->addStretch(1);

    QWidget *body = centredColumn(inner);
    body->layout()->setContentsMargins(padding, padding, padding, padding);
    return body;
}

QCoro::Task<> WalletScreen::_loadAll() {
    QPointer self(this);
    _loadPendingDeposit();
    co_await _loadBalance();
    if (!self) co_return;
    co_await _loadTransactions();
    if (!self) co_return;
    _state.loading = false;
    render();
}

QCoro::Task<> WalletScreen::_loadBalance() {
    QPointer self(this);
    try {
        BalanceResponse balance = co_await _api.getBalance();
        if (!self) co_return;
        _state.balance = balance;
    } catch (const std::exception &) {
        // Silent: the card keeps the last balance, or 0.
        co_return;
    }
    if (!_state.loading) render();
}

QCoro::Task<> WalletScreen::_loadTransactions() {
    QPointer self(this);
    const int page = _state.currentPage;
    try {
        PaginatedResponse<TransactionItem> reply = co_await _api.getTransactions(page);
        if (!self) co_return;
        // A slower answer for a page the user already left must not replace the newer one.
        if (page != _state.currentPage) co_return;
        _state.transactions = reply.items;
        _state.totalPages = PaginationWindow::pageCount(reply.total_pages);
    } catch (const std::exception &) {
        // Silent: the list keeps what it showed.
        co_return;
    }
    if (!_state.loading) render();
}

void WalletScreen::_loadPendingDeposit() {
    const std::optional<QString> uid = SessionManager::instance().getPendingDepositUid();
    _state.pendingDepositId = uid && !uid->isEmpty() ? uid : std::nullopt;
}

QCoro::Task<> WalletScreen::_refresh() {
    _loadPendingDeposit();
    if (!_state.loading) render();
    QCoro::Task<> balance = _loadBalance();
    QCoro::Task<> transactions = _loadTransactions();
    co_await std::move(balance);
    co_await std::move(transactions);
}

QCoro::Task<> WalletScreen::_pullRefresh() {
    QPointer self(this);
    co_await _refresh();
    if (!self) co_return;
    _scroll->setRefreshing(false);
}

QCoro::Task<> WalletScreen::_cancelPendingDeposit() {
    if (!_state.pendingDepositId || _state.cancelling) co_return;
    QPointer self(this);
    const QString uid = *_state.pendingDepositId;
    _state.cancelling = true;
    render();
    try {
        co_await _api.cancelDeposit(uid);
    } catch (const std::exception &) {
        // The server may be unreachable or already done with it; the local deposit goes anyway.
    }
    // Only the deposit that was cancelled: one started meanwhile stays stored.
    SessionManager &session = SessionManager::instance();
    if (session.getPendingDepositUid().value_or(QString()) == uid) session.clearPendingDeposit();
    if (!self) co_return;
    _state.cancelling = false;
    _state.pendingDepositId.reset();
    render();
}

void WalletScreen::_continuePendingDeposit() {
    if (!_state.pendingDepositId) return;
    OrvoAppState::of(this).router().push(QStringLiteral("/deposit-continue/") +
                                         *_state.pendingDepositId);
}

void WalletScreen::_changePage(int page) {
    _state.currentPage = page;
    render();
    runDetached(_loadTransactions());
}

} // namespace orvo
