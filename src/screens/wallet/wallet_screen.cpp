/*
 * Shows the wallet from the state held by its flow object. Each change signal leads to render(),
 * which shows either a skeleton or a body built afresh for the narrow or the wide layout. User
 * actions go back to the flow or to the router, and the flow's next signal brings the result onto
 * the screen. The scroll area outlives the bodies put into it, while the pointers to parts of the
 * body are valid only until the next render.
 */
#include "screens/wallet/wallet_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/repositories/session_manager.h"
#include "screens/csv_export.h"
#include "screens/screen_support.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/transactions_table.h"
#include "screens/wallet/tx_card.h"
#include "screens/wallet/wallet_export.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_style.h"
#include "screens/wallet/wallet_top_block.h"
#include "utils/guarded_task.h"
#include "widgets/animated_list_item.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/page_column.h"
#include "widgets/pagination_controls.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/saved_data_notice.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace orvo {

WalletScreen::WalletScreen(QWidget *parent)
    : Page(parent)
    , _flow(new WalletFlow(this))
    , _skeleton(new WalletScreenSkeleton)
    , _scroll(new PullRefreshArea(nullptr, kWallet.spinnerStroke))
    , _notice(new SavedDataNotice([this] { _flow->retry(); })) {
    addTitleBar();
    addStrip(_notice);
    // The job is made when the callback runs, so its header uses the translator of that moment.
    _export = new CsvExport(this, [this] { return WalletExport::job(translatorOf(this)); });
    titleBar()->addAction(_export->button());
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
    // Connected before start(), which can emit changed at once when saved data exist. The render()
    // below gives the first view before any load begins.
    connect(_flow, &WalletFlow::changed, this, &WalletScreen::render);
    restyle();
    render();
    _flow->start();
}

void WalletScreen::retranslate() {
    _export->retranslate();
    render();
}

void WalletScreen::restyle() {
    paintPage(this);
    paintPage(_scroll->viewport());
}

// The search goes through all descendants because each card sits inside an animated list item, not
// directly in the list.
QList<TxCard *> WalletScreen::txCards() const {
    return _txList ? _txList->findChildren<TxCard *>() : QList<TxCard *>();
}

void WalletScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A rebuild is needed only when the width crosses the desktop breakpoint. While the
    // placeholder shows there is no body to rebuild, and the render that ends it reads the width
    // anew.
    if (!_showsPlaceholder() && Responsive::isDesktop(Responsive::of(this)) != _wide) render();
}

// True only during the first load and without saved data. The flow never sets its loading flag
// again, so a refresh or page change keeps the body on screen.
bool WalletScreen::_showsPlaceholder() const {
    return _flow->isLoading() && !_flow->saved().isShown();
}

// Rebuilds the whole body rather than updating it, so widgets in it keep no state of their own
// between calls: whatever must survive comes from the flow or, like the scroll position, is
// carried over here.
void WalletScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    titleBar()->setTitle(app.t(QStringLiteral("user.wallet"), QStringLiteral("Wallet")));
    showSavedCopy(_notice, _flow->saved());
    const bool loading = _showsPlaceholder();
    _skeleton->setVisible(loading);
    _scroll->setVisible(!loading);
    if (loading) return;

    _wide = Responsive::isDesktop(Responsive::of(this));
    _scroll->setPullEnabled(!_wide);
    // The builders set only the parts that their layout and data call for. Clearing all of them
    // first keeps the accessors from returning widgets of the body about to be retired.
    _pendingCard = nullptr;
    _table = nullptr;
    _topBlock = nullptr;
    _balanceCard = nullptr;
    _txList = nullptr;
    // Read before the swap, because setting a new widget moves the scroll bar back to the top.
    // Restoring it is limited to the new range, so a shorter body ends up at its bottom.
    const int scrolled = _scroll->verticalScrollBar()->value();
    // The old body may hold the button whose press led here: it goes once that press is over.
    retire(_scroll->takeWidget());
    _scroll->setWidget(_wide ? _buildDesktopBody() : _buildMobileBody());
    // Has to follow setWidget(), which turns the background fill on; without it the page colour
    // painted on the viewport would be covered.
    _scroll->widget()->setAutoFillBackground(false);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *WalletScreen::_buildBalanceCard() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const std::optional<BalanceResponse> &balance = _flow->balance();
    // Until a balance has been loaded or restored the card shows 0, with the currency the app
    // state gives for an empty code.
    const double amount = balance ? balance->balance : 0;
    const QString currency = app.currencyFor(balance ? balance->currency : QString());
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
    // Callers test for null and add nothing, so the gap goes away together with the card.
    if (!_flow->pendingDepositId()) return nullptr;
    _pendingCard = new PendingDepositCard(
        translatorOf(this), [this] { _flow->cancelPendingDeposit(); },
        [this] { _continuePendingDeposit(); });
    // The card is new after each render, so a cancel under way has to be put back on its button
    // from the flow.
    _pendingCard->cancelButton()->setLoading(_flow->isCancelling());
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, kWallet.pendingTop, 0, 0);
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
    // A press on page 3 makes the flow set its current page to 3 and signal at once, so the
    // control is rebuilt showing 3 above which the old movements still stand; a second signal
    // follows when the new ones arrive.
    return new PaginationControls(_flow->currentPage(), _flow->totalPages(),
                                  [this](int page) { _flow->changePage(page); });
}

QWidget *WalletScreen::_buildMobileBody() {
    const int padding = Responsive::contentPadding(Responsive::of(this));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(padding, 0, padding, 0);
    column->setSpacing(0);
    column->addSpacing(kWallet.narrowTop);
    column->addWidget(_buildBalanceCard());
    column->addSpacing(kWallet.balanceGap);
    column->addWidget(_buildRechargeButton());
    if (QWidget *pending = _buildPendingDepositCard()) column->addWidget(pending);
    column->addSpacing(kWallet.narrowSectionGap);
    column->addWidget(_buildTransactionsLabel());
    column->addSpacing(kWallet.labelGap);
    const QList<TransactionItem> &transactions = _flow->transactions();
    if (transactions.isEmpty()) {
        column->addWidget(_buildNoTransactions());
    } else {
        _txList = new QWidget;
        auto *list = new QVBoxLayout(_txList);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(kWallet.cardGap);
        for (int i = 0; i < transactions.size(); ++i)
            list->addWidget(new AnimatedListItem(i, new TxCard(transactions[i], _copyLabel())));
        column->addWidget(_txList);
        // The gap after the last card adds to the pager's: 6 + 6 = 12 under a list, but only 6
        // under the empty state.
        column->addSpacing(kWallet.cardGap);
    }
    column->addSpacing(kWallet.narrowPagerGap);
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
    // The limit applies to the inner column alone. The padding is set on the outer body further
    // down, so it does not eat into the maximum content width.
    if (const auto maxWidth = Responsive::contentMaxWidth(breakpoint))
        inner->setMaximumWidth(*maxWidth);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _topBlock = new WalletTopBlock(_buildBalanceCard(), _buildRechargeButton());
    column->addWidget(_topBlock);
    if (QWidget *pending = _buildPendingDepositCard()) column->addWidget(pending);
    column->addSpacing(kWallet.wideSectionGap);
    column->addWidget(_buildTransactionsLabel());
    column->addSpacing(kWallet.labelGap);
    if (_flow->transactions().isEmpty()) {
        column->addWidget(_buildNoTransactions());
    } else {
        // The table takes the flow's current movements when built; a new page reaches the screen
        // through a new table, not by changing this one.
        _table = new TransactionsTable(_flow->transactions(), translatorOf(this));
        column->addWidget(new TerminalCard(_table));
    }
    column->addSpacing(kWallet.widePagerGap);
    column->addWidget(_buildPagination());
    column->addStretch(1);

    QWidget *body = centredColumn(inner);
    body->layout()->setContentsMargins(padding, padding, padding, padding);
    return body;
}

// The flow handles failed loads itself and returns normally, so the spinner stops after those as
// well. Renders during the wait replace only the body, not the scroll area that owns the spinner.
QCoro::Task<> WalletScreen::_pullRefresh() {
    co_await guarded(this, _flow->refresh());
    _scroll->setRefreshing(false);
}

void WalletScreen::_continuePendingDeposit() {
    const std::optional<QString> &uid = _flow->pendingDepositId();
    // The stored deposit is looked up at the press, not when the card was built, so the route is
    // opened only if one is still there.
    if (!uid) return;
    OrvoAppState::of(this).router().push(QStringLiteral("/deposit-continue/") + *uid);
}

} // namespace orvo
