/*
 * Shows one panel at a time for the state of a DepositFlow and passes the user's actions back to
 * it. On the flow's changed signal _render lets chooseBody pick the panel, compares _bodyKey with
 * the key on display, has _buildBody replace the widget when they differ, and lets _syncBody push
 * the values that vary within one panel. The payment's state is read from the flow each time, not
 * copied here. The cancel dialog, clipboard, links and navigation are handled by the screen
 * itself.
 */
#include "screens/deposit/deposit_screen.h"

#include "context/orvo_app_state.h"
#include "context/router.h"
#include "platform/clipboard.h"
#include "platform/url_launcher.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_notice.h"
#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/binance_instructions.h"
#include "screens/deposit/instructions/crypto_instructions.h"
#include "screens/deposit/instructions/deposit_actions.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/manual_instructions.h"
#include "screens/deposit/instructions/payment_url_card.h"
#include "screens/deposit/panels/pending_review_card.h"
#include "screens/deposit/panels/poll_exhausted_banner.h"
#include "screens/deposit/panels/polling_bar.h"
#include "screens/deposit/panels/terminal_result_card.h"
#include "screens/screen_support.h"
#include "utils/link_policy.h"
#include "widgets/icon_button.h"
#include "widgets/notice.h"
#include "widgets/page_column.h"
#include "widgets/spinner.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/themed_dialog.h"
#include "widgets/widget_paint.h"

#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace orvo {
namespace {

// `widget` below a gap, shown and hidden together with it.
QWidget *withGapAbove(QWidget *widget, int gap) {
    auto *slot = new QWidget;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, gap, 0, 0);
    column->addWidget(widget);
    return slot;
}

} // namespace

DepositScreen::DepositScreen(std::optional<QString> requestedId, QWidget *parent)
    : Page(parent)
    , _flow(new DepositFlow(std::move(requestedId), translatorOf(this), this))
    , _column(new QWidget)
    , _bodyLayout(new QVBoxLayout(_column))
    , _scroll(new PageColumn(_column, kDeposit.column)) {
    addTitleBar([this] { _close(); });
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);
    setBody(_scroll);

    // Connected before start(), so that nothing emitted while it runs is missed.
    connect(_flow, &DepositFlow::changed, this, &DepositScreen::_render);
    connect(_flow, &DepositFlow::ended, this, [this](const DepositStatusResponse &status) {
        notifyDepositEnded(this, status, translatorOf(this));
    });
    restyle();
    _flow->start();
    // The first drawing has to be asked for: restoring a stored deposit changes the state without
    // emitting changed.
    _render();
}

void DepositScreen::restyle() {
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());
}

void DepositScreen::retranslate() {
    // Panels are built in the current language; a manual transfer keeps its panel so a note
    // being written or a receipt being sent is not lost.
    const DepositState &state = _flow->state();
    const bool manual = _body == DepositBody::Instructions && state.deposit &&
                        instructionKindOf(*state.deposit) == InstructionKind::Manual;
    // Every body key begins with a number, so an empty one never matches and _render builds the
    // panel anew. A typed amount survives this because the flow holds it.
    if (!manual) _shownKey.clear();
    _render();
}

DepositActions DepositScreen::_actions() {
    // Panels live inside the screen, so the screen outlives every call they make.
    DepositActions actions;
    actions.t = translatorOf(this);
    actions.copyText = [this](const QString &text) { _copyText(text); };
    actions.cancelDeposit = [this] { _cancelDeposit(); };
    actions.openUrl = [this](const QString &address) { _openUrl(address); };
    actions.uploadProof = [this](const PickedFile &file, const QString &note) {
        _flow->uploadProof(file, note);
    };
    return actions;
}

void DepositScreen::_cancelDeposit() {
    const TranslateFn t = translatorOf(this);
    auto *dialog = new ThemedDialog(
        this,
        t(QStringLiteral("deposit.cancel_confirm_title"), QStringLiteral("Cancel the payment?")),
        t(QStringLiteral("deposit.cancel_confirm_body"),
          QStringLiteral("If you already paid, do not cancel \u2014 wait for confirmation or "
                         "contact the admin.")));
    dialog->setObjectName(QStringLiteral("cancelDepositDialog"));
    dialog->addAction(t(QStringLiteral("common.no"), QStringLiteral("No")), QDialog::Rejected);
    dialog->addAction(t(QStringLiteral("common.yes"), QStringLiteral("Yes")), QDialog::Accepted,
                      TerminalButtonVariant::Primary);
    // finished arrives for Yes, No and a dismissed dialog alike, and only Accepted cancels. The
    // dialog is still emitting its signal here, hence deleteLater instead of delete.
    connect(dialog, &QDialog::finished, this, [this, dialog](int answer) {
        dialog->deleteLater();
        if (answer == QDialog::Accepted) _flow->cancel();
    });
    // open() returns at once and the answer comes through finished, so polling continues while the
    // question is on screen.
    dialog->open();
}

void DepositScreen::_openUrl(const QString &address) {
    // In StrictMode a malformed address gives an invalid QUrl, where the default tolerant mode
    // would try to repair it.
    const QUrl url(address, QUrl::StrictMode);
    // Addresses come from the server: only a web page is handed to the system.
    if (!isWebAddress(url)) return;
    UrlLauncher::instance().open(url);
}

void DepositScreen::_copyText(const QString &text) {
    Clipboard::instance().setText(text);
    Notice::show(window(),
                 OrvoAppState::of(this).t(QStringLiteral("common.copy"), QStringLiteral("Copy")),
                 Notice::Duration::Short);
}

void DepositScreen::_close() {
    Router &router = OrvoAppState::of(this).router();
    if (router.canPop()) {
        router.pop();
    } else {
        // With nothing to go back to, for instance when this is the first page, the wallet takes
        // its place.
        router.go(QStringLiteral("/wallet"));
    }
}

// Names everything that calls for a new widget when it changes. Polling, the amount, its error and
// the upload state are left out on purpose: _syncBody updates them in the existing widget, and a
// rebuild would throw away what the user is doing there.
QString DepositScreen::_bodyKey() const {
    const DepositState &state = _flow->state();
    QString key = QString::number(int(_body));
    // Two deposits shown by the same kind of panel still need separate widgets, since a panel is
    // built from its deposit.
    if (state.deposit) key += u'|' + state.deposit->request_uid;
    if (_body == DepositBody::Result && state.lastStatus) {
        const DepositStatusResponse &status = *state.lastStatus;
        // For example, deposit abc under review, displayed as "In review" with no amount or
        // currency, gives "1|abc|under_review|In review|-1|". A later reply that adds an amount
        // changes the key, and the result card is rebuilt.
        key += u'|' + status.status.value_or(QString()) + u'|' + status.status_display + u'|' +
               QString::number(status.amount_credited.value_or(-1)) + u'|' +
               status.currency_requested.value_or(QString());
    }
    return key;
}

void DepositScreen::_render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    titleBar()->setTitle(app.t(QStringLiteral("deposit.recharge"), QStringLiteral("Recharge")));
    titleBar()->backButton()->setToolTip(
        app.t(QStringLiteral("common.back"), QStringLiteral("Back")));
    // _bodyKey and _buildBody both read _body, so it is set before either is called.
    _body = chooseBody(_flow->state());
    const QString key = _bodyKey();
    if (key != _shownKey) {
        // Deferred: the old body may be the one whose button led here.
        KitWidget::retire(_bodyWidget);
        // These point into the body just retired. _syncBody takes a non-null pointer to mean that
        // the part is on screen, so they are cleared before _buildBody sets those of the new body.
        _form = nullptr;
        _checkout = nullptr;
        _manual = nullptr;
        _pollingSlot = nullptr;
        _exhaustedSlot = nullptr;
        _bodyWidget = _buildBody();
        _bodyLayout->addWidget(_bodyWidget);
        _shownKey = key;
    }
    // Runs for new and kept bodies alike: a fresh form has no values, and fresh follow-up slots
    // have no proper visibility, until this call.
    _syncBody();
    // Comes last because a new body, or a slot shown or hidden by _syncBody, can change the height
    // of the content.
    _scroll->fit();
}

QWidget *DepositScreen::_buildBody() {
    const TranslateFn t = translatorOf(this);
    const DepositState &state = _flow->state();
    switch (_body) {
    case DepositBody::PendingReview:
        return new PendingReviewCard(t, [this] { _close(); });
    case DepositBody::Result:
        // lastStatus is present here, since chooseBody answers Result only when there is one.
        return new TerminalResultCard(*state.lastStatus, t, [this] { _close(); });
    case DepositBody::Instructions:
        return _buildInstructions();
    case DepositBody::Loading: {
        auto *box = new QWidget;
        box->setMinimumHeight(kDeposit.loadingHeight);
        auto *centre = new QGridLayout(box);
        centre->addWidget(new Spinner(kDeposit.spinnerSize, kDeposit.spinnerStroke), 0, 0,
                          Qt::AlignCenter);
        return box;
    }
    case DepositBody::NoGateways: {
        auto *words = new InkLabel(t(QStringLiteral("deposit.no_gateways"),
                                     QStringLiteral("No payment gateways available")),
                                   kDeposit.emptyText, Ink::TextDim);
        words->setWordWrap(true);
        return new TerminalCard(words, TerminalCardOptions{kDeposit.emptyPadding});
    }
    case DepositBody::Form: {
        DepositFormActions actions;
        // The form's callbacks go straight to the flow, whose changed signal then brings the new
        // values back through _syncBody.
        actions.onAmountChanged = [this](const QString &text) { _flow->setAmountText(text); };
        actions.onSelect = [this](const GatewayItem &gateway) { _flow->selectGateway(gateway); };
        actions.onPay = [this] { _flow->pay(); };
        _form = new DepositForm(t, std::move(actions));
        return _form;
    }
    case DepositBody::Checkout:
        // chooseBody gives Checkout only with a deposit in the state, so the dereference holds.
        // Later changes of polling reach the card through setPolling.
        _checkout = new PaymentUrlCard(*state.deposit, state.polling, _actions());
        return _checkout;
    }
    // Every DepositBody value has returned above; this gives the function a result for any other
    // number.
    return new QWidget;
}

QWidget *DepositScreen::_buildInstructions() {
    const DepositActions actions = _actions();
    // Present for the same reason as in the checkout case: Instructions is chosen only for a
    // started deposit.
    const DepositInitResponse &deposit = *_flow->state().deposit;
    const InstructionKind kind = instructionKindOf(deposit);
    // The manual panel is returned alone, without the polling bar and the banner added below for
    // the other kinds. _syncBody gives it the receipt's upload state instead.
    if (kind == InstructionKind::Manual) {
        _manual = new ManualInstructions(deposit, actions);
        return _manual;
    }
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (kind == InstructionKind::Binance) {
        column->addWidget(new BinanceInstructions(deposit, actions));
    } else {
        column->addWidget(new CryptoInstructions(deposit, actions));
    }
    // Both slots are built once and afterwards only shown or hidden, so the instructions above
    // them stay untouched when polling stops or is retried.
    _pollingSlot =
        withGapAbove(new PollingBar(actions.t(QStringLiteral("deposit.processing_payment"),
                                              QStringLiteral("Processing payment..."))),
                     kDeposit.followGap);
    column->addWidget(_pollingSlot);
    _exhaustedSlot = withGapAbove(
        new PollExhaustedBanner(actions.t, [this] { _flow->retryPolling(); }), kDeposit.followGap);
    column->addWidget(_exhaustedSlot);
    return box;
}

void DepositScreen::_syncBody() {
    const DepositState &state = _flow->state();
    // Each pointer is null unless the current body contains that part, so these tests also select
    // what applies to the body.
    if (_form) {
        _form->setValues(DepositFormValues{state.amountText, state.gateways, state.selectedGateway,
                                           state.amountError, state.initiating});
    }
    if (_checkout) _checkout->setPolling(state.polling);
    if (_manual) _manual->setUpload(_flow->proofUpload());
    // The bar and the banner take turns: when the polls run out the flow clears polling and sets
    // pollExhausted, and a retry reverses both before it emits changed.
    if (_pollingSlot) _pollingSlot->setVisible(state.polling);
    if (_exhaustedSlot) _exhaustedSlot->setVisible(state.pollExhausted);
}

void DepositScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // Fitted after the base class has handled the new size, as _render fits after a change of
    // content.
    _scroll->fit();
}

} // namespace orvo
