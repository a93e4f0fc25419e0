#include "screens/deposit/deposit_screen.h"
#include "widgets/page_column.h"
#include "widgets/widget_paint.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_exception.h"
#include "data/repositories/session_manager.h"
#include "platform/app_lifecycle.h"
#include "platform/clipboard.h"
#include "platform/periodic_timer.h"
#include "platform/url_launcher.h"
#include "screens/deposit/amount_check.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_notice.h"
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
#include "widgets/spinner.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/themed_dialog.h"

#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace orvo {
namespace {

constexpr int kMaxBodyWidth = 640;
constexpr int kLoadingHeight = 160;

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
    , _pollTimer(PeriodicTimer::create(this))
    , _titleBar(addTitleBar([this] { _close(); }))
    , _column(new QWidget)
    , _bodyLayout(new QVBoxLayout(_column)) {
    _state.requestedId = std::move(requestedId);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);

    _scroll = new PageColumn(_column, {.maxWide = kMaxBodyWidth});
    setBody(_scroll);

    connect(_pollTimer, &PeriodicTimer::tick, this, &DepositScreen::_onTick);
    connect(&AppLifecycle::instance(), &AppLifecycle::resumed, this, [this] {
        if (_state.polling) runDetached(_pollOnce());
    });
    connect(&OrvoAppState::of(this), &OrvoAppState::stringsChanged, this, [this] {
        // Panels are built in the current language; a manual transfer keeps its panel so a note
        // being written or a receipt being sent is not lost.
        const bool manual = _body == DepositBody::Instructions && _state.deposit &&
                            instructionKindOf(*_state.deposit) == InstructionKind::Manual;
        if (!manual) _shownKey.clear();
        render();
    });
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] {
        paintPage(_scroll->viewport());
        paintPage(_scroll->widget());
    });
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());

    runDetached(_loadGateways());
    _restorePendingDeposit();
    render();
}

DepositActions DepositScreen::_actions() {
    QPointer<DepositScreen> self(this);
    DepositActions actions;
    actions.t = translatorOf(this);
    actions.copyText = [self](const QString &text) {
        if (self) self->_copyText(text);
    };
    actions.cancelDeposit = [self] {
        if (self) self->_cancelDeposit();
    };
    actions.openUrl = [self](const QString &address) {
        if (self) self->_openUrl(address);
    };
    actions.onProofUploaded = [self]() -> QCoro::Task<> {
        if (self) co_await self->_onProofUploaded();
    };
    return actions;
}

QCoro::Task<> DepositScreen::_loadGateways() {
    QPointer<DepositScreen> self(this);
    try {
        QList<GatewayItem> gateways = co_await _api.getGateways();
        if (!self) co_return;
        _state.gateways = std::move(gateways);
    } catch (const std::exception &) {
        // A failed list shows as no gateways.
    }
    if (!self) co_return;
    _state.loadingGateways = false;
    render();
}

void DepositScreen::_restorePendingDeposit() {
    if (!_state.requestedId || _state.requestedId->isEmpty()) return;
    try {
        const auto stored = SessionManager::instance().getPendingDeposit();
        if (!stored) return;
        DepositInitResponse deposit = DepositInitResponse::fromJson(*stored);
        if (deposit.request_uid != *_state.requestedId) return;
        _state.deposit = std::move(deposit);
        _state.polling = true;
        _startPolling();
    } catch (const std::exception &) {
        // An unreadable stored deposit leaves the ordinary form.
    }
}

void DepositScreen::_startInitiate() {
    if (!_state.selectedGateway || _state.initiating) return;
    runDetached(_initiateDeposit());
}

QCoro::Task<> DepositScreen::_initiateDeposit() {
    QPointer<DepositScreen> self(this);
    if (!_state.selectedGateway || _state.initiating) co_return;
    const TranslateFn t = translatorOf(this);
    const auto checked = checkAmount(_state.amountText, *_state.selectedGateway, t);
    if (const QString *error = std::get_if<QString>(&checked)) {
        _state.amountError = *error;
        render();
        co_return;
    }
    _state.amountError.clear();
    _state.initiating = true;
    render();

    const DepositInitRequest request{_state.selectedGateway->id, std::get<double>(checked)};
    QString failure;
    try {
        const DepositInitResponse reply = co_await _api.initiateDeposit(request);
        // Stored even when the screen was closed meanwhile: the payment exists on the server
        // and the wallet offers to continue it.
        SessionManager::instance().savePendingDeposit(reply.request_uid, reply.toJson());
        if (!self) co_return;
        _state.deposit = reply;
        _state.lastStatus.reset();
        _state.polling = true;
        _startPolling();
    } catch (const RequestCancelled &) {
        co_return;
    } catch (const ApiException &error) {
        // The server's own words when it answered; a reply without any still says something.
        const QString message = error.message.trimmed();
        failure =
            error.statusCode && !message.isEmpty() ? error.message : errorMessageFor(error, t);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    if (!failure.isEmpty()) _state.amountError = failure;
    _state.initiating = false;
    render();
}

void DepositScreen::_startPolling() {
    _pollTimer->stop();
    _state.pollAttempts = 0;
    _state.pollExhausted = false;
    _pollTimer->start(std::chrono::milliseconds(kPollIntervalMs));
}

void DepositScreen::_onTick() {
    ++_state.pollAttempts;
    if (_state.pollAttempts > kMaxPolls) {
        _pollTimer->stop();
        _state.polling = false;
        _state.pollExhausted = true;
        render();
        return;
    }
    // Ticks do not wait for each other: a slow reply does not hold back the next request.
    runDetached(_pollOnce());
}

QCoro::Task<> DepositScreen::_pollOnce() {
    QPointer<DepositScreen> self(this);
    if (!_state.deposit || _state.deposit->request_uid.isEmpty()) co_return;
    const QString requestUid = _state.deposit->request_uid;
    try {
        DepositStatusResponse status = co_await _api.getDepositStatus(requestUid);
        if (!self) co_return;
        // A reply for a deposit the user has cancelled or replaced meanwhile is not this
        // screen's news.
        if (!_state.deposit || _state.deposit->request_uid != requestUid) co_return;
        const bool ended = endsPolling(status);
        // Ticks overlap, so a second reply may repeat an end already reported.
        const bool newlyEnded = ended && !(_state.lastStatus && endsPolling(*_state.lastStatus));
        _state.lastStatus = std::move(status);
        if (ended) {
            _pollTimer->stop();
            _state.polling = false;
            SessionManager::instance().clearPendingDeposit();
        }
        render();
        if (newlyEnded) notifyDepositEnded(this, *_state.lastStatus, translatorOf(this));
    } catch (const std::exception &) {
        // The next tick asks again.
    }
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
    connect(dialog, &QDialog::finished, this, [this, dialog](int answer) {
        dialog->deleteLater();
        if (answer == QDialog::Accepted) runDetached(_confirmCancel());
    });
    dialog->open();
}

QCoro::Task<> DepositScreen::_confirmCancel() {
    QPointer<DepositScreen> self(this);
    const QString requestUid = _state.deposit ? _state.deposit->request_uid : QString();
    if (!requestUid.isEmpty()) {
        try {
            co_await _api.cancelDeposit(requestUid);
        } catch (const std::exception &) {
            // The local deposit is dropped whatever the server said.
        }
    }
    SessionManager::instance().clearPendingDeposit();
    if (!self) co_return;
    _pollTimer->stop();
    _state.deposit.reset();
    _state.lastStatus.reset();
    _state.polling = false;
    _state.pollExhausted = false;
    _state.proofUploaded = false;
    render();
}

QCoro::Task<> DepositScreen::_onProofUploaded() {
    _pollTimer->stop();
    SessionManager::instance().clearPendingDeposit();
    _state.proofUploaded = true;
    _state.polling = false;
    _state.pollExhausted = false;
    render();
    co_return;
}

void DepositScreen::_openUrl(const QString &address) {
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
        router.go(QStringLiteral("/wallet"));
    }
}

QString DepositScreen::_bodyKey() const {
    QString key = QString::number(int(_body));
    if (_state.deposit) key += u'|' + _state.deposit->request_uid;
    if (_body == DepositBody::Result && _state.lastStatus) {
        const DepositStatusResponse &status = *_state.lastStatus;
        key += u'|' + status.status.value_or(QString()) + u'|' + status.status_display + u'|' +
               QString::number(status.amount_credited.value_or(-1)) + u'|' +
               status.currency_requested.value_or(QString());
    }
    return key;
}

void DepositScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    _titleBar->setTitle(app.t(QStringLiteral("deposit.recharge"), QStringLiteral("Recharge")));
    _titleBar->backButton()->setToolTip(
        app.t(QStringLiteral("common.back"), QStringLiteral("Back")));
    _body = chooseBody(_state);
    const QString key = _bodyKey();
    if (key != _shownKey) {
        if (_bodyWidget) {
            // Deferred: the old body may be the one whose button led here.
            _bodyWidget->hide();
            _bodyWidget->deleteLater();
        }
        _form = nullptr;
        _checkout = nullptr;
        _pollingSlot = nullptr;
        _exhaustedSlot = nullptr;
        _bodyWidget = _buildBody();
        _bodyLayout->addWidget(_bodyWidget);
        _shownKey = key;
    }
    _syncBody();
    _layOut();
}

QWidget *DepositScreen::_buildBody() {
    const TranslateFn t = translatorOf(this);
    switch (_body) {
    case DepositBody::PendingReview:
        return new PendingReviewCard(t, [this] { _close(); });
    case DepositBody::Result:
        return new TerminalResultCard(*_state.lastStatus, t, [this] { _close(); });
    case DepositBody::Instructions:
        return _buildInstructions();
    case DepositBody::Loading: {
        auto *box = new QWidget;
        box->setMinimumHeight(kLoadingHeight);
        auto *centre = new QGridLayout(box);
        centre->addWidget(new Spinner(32, 2), 0, 0, Qt::AlignCenter);
        return box;
    }
    case DepositBody::NoGateways: {
        auto *words = new InkLabel(t(QStringLiteral("deposit.no_gateways"),
                                     QStringLiteral("No payment gateways available")),
                                   FontSlot::Mono, 12, 400, Ink::TextDim);
        words->setWordWrap(true);
        return new TerminalCard(words, TerminalCardOptions{QMargins(20, 20, 20, 20)});
    }
    case DepositBody::Form: {
        DepositFormActions actions;
        actions.onAmountChanged = [this](const QString &text) {
            _state.amountText = text;
            if (_state.amountError.isEmpty()) return;
            _state.amountError.clear();
            render();
        };
        actions.onSelect = [this](const GatewayItem &gateway) {
            _state.selectedGateway = gateway;
            _state.amountError.clear();
            render();
        };
        actions.onPay = [this] { _startInitiate(); };
        _form = new DepositForm(t, std::move(actions));
        return _form;
    }
    case DepositBody::Checkout:
        _checkout = new PaymentUrlCard(*_state.deposit, _state.polling, _actions());
        return _checkout;
    }
    return new QWidget;
}

QWidget *DepositScreen::_buildInstructions() {
    const DepositActions actions = _actions();
    const InstructionKind kind = instructionKindOf(*_state.deposit);
    if (kind == InstructionKind::Manual)
        return new ManualInstructions(*_state.deposit, _api, actions);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (kind == InstructionKind::Binance) {
        column->addWidget(new BinanceInstructions(*_state.deposit, actions));
    } else {
        column->addWidget(new CryptoInstructions(*_state.deposit, actions));
    }
    _pollingSlot =
        withGapAbove(new PollingBar(actions.t(QStringLiteral("deposit.processing_payment"),
                                              QStringLiteral("Processing payment..."))),
                     14);
    column->addWidget(_pollingSlot);
    _exhaustedSlot = withGapAbove(new PollExhaustedBanner(actions.t,
                                                          [this] {
                                                              _state.pollExhausted = false;
                                                              _state.polling = true;
                                                              _startPolling();
                                                              render();
                                                          }),
                                  14);
    column->addWidget(_exhaustedSlot);
    return box;
}

void DepositScreen::_syncBody() {
    if (_form) {
        _form->setValues(DepositFormValues{_state.amountText, _state.gateways,
                                           _state.selectedGateway, _state.amountError,
                                           _state.initiating});
    }
    if (_checkout) _checkout->setPolling(_state.polling);
    if (_pollingSlot) _pollingSlot->setVisible(_state.polling);
    if (_exhaustedSlot) _exhaustedSlot->setVisible(_state.pollExhausted);
}

void DepositScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    _layOut();
}

void DepositScreen::_layOut() {
    _scroll->fit();
}

} // namespace orvo
