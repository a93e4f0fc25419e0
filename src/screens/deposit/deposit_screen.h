#pragma once

#include "data/api/api_service.h"
#include "screens/deposit/deposit_body.h"
#include "screens/deposit/deposit_state.h"
#include "widgets/page.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace orvo {

class PageColumn;
class DepositForm;
class PaymentUrlCard;
class PeriodicTimer;
struct DepositActions;

// Adds funds through one of the server's gateways: the form, then the payment's instructions or
// checkout page while its status is polled, then the outcome. A started deposit is stored so it
// can be continued later (`/deposit-continue/<request uid>`), also after a restart.
class DepositScreen : public Page {
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 4000;
    static constexpr int kMaxPolls = 150;

    explicit DepositScreen(std::optional<QString> requestedId = std::nullopt,
                           QWidget *parent = nullptr);

    const DepositState &state() const { return _state; }
    DepositBody body() const { return _body; }
    // The widget filling the body now: the form, an instruction panel, a card.
    QWidget *bodyWidget() const { return _bodyWidget; }

    void render();

    QCoro::Task<> _loadGateways();
    void _restorePendingDeposit();
    void _startInitiate();
    QCoro::Task<> _initiateDeposit();
    void _startPolling();
    QCoro::Task<> _pollOnce();
    void _cancelDeposit();
    QCoro::Task<> _confirmCancel();
    QCoro::Task<> _onProofUploaded();
    void _openUrl(const QString &address);
    void _copyText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onTick();
    void _close();
    void _layOut();
    QString _bodyKey() const;
    QWidget *_buildBody();
    QWidget *_buildInstructions();
    DepositActions _actions();
    void _syncBody();

    DepositState _state;
    ApiService _api;
    PeriodicTimer *_pollTimer;
    TitleBar *_titleBar;
    PageColumn *_scroll;
    QWidget *_column;
    QVBoxLayout *_bodyLayout;
    DepositBody _body = DepositBody::Loading;
    QString _shownKey;
    QPointer<QWidget> _bodyWidget;
    DepositForm *_form = nullptr;
    PaymentUrlCard *_checkout = nullptr;
    QWidget *_pollingSlot = nullptr;
    QWidget *_exhaustedSlot = nullptr;
};

} // namespace orvo
