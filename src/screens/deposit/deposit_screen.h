#pragma once

#include "screens/deposit/deposit_body.h"
#include "screens/deposit/deposit_flow.h"
#include "widgets/page.h"

#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace orvo {

class DepositForm;
class ManualInstructions;
class PageColumn;
class PaymentUrlCard;
struct DepositActions;

// Adds funds through one of the server's gateways: the form, then the payment's instructions or
// checkout page while its status is polled, then the outcome. A started deposit is stored so it
// can be continued later (`/deposit-continue/<request uid>`), also after a restart. The work is
// the flow's; the screen draws its state and asks it to act.
class DepositScreen : public Page {
    Q_OBJECT

public:
    explicit DepositScreen(std::optional<QString> requestedId = std::nullopt,
                           QWidget *parent = nullptr);

    DepositFlow &flow() { return *_flow; }
    const DepositFlow &flow() const { return *_flow; }
    DepositBody body() const { return _body; }
    // The widget filling the body now: the form, an instruction panel, a card.
    QWidget *bodyWidget() const { return _bodyWidget; }

protected:
    void restyle() override;
    void retranslate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _render();
    void _cancelDeposit();
    void _openUrl(const QString &address);
    void _copyText(const QString &text);
    void _close();
    QString _bodyKey() const;
    QWidget *_buildBody();
    QWidget *_buildInstructions();
    DepositActions _actions();
    void _syncBody();

    DepositFlow *_flow;
    QWidget *_column;
    QVBoxLayout *_bodyLayout;
    PageColumn *_scroll;
    DepositBody _body = DepositBody::Loading;
    QString _shownKey;
    QPointer<QWidget> _bodyWidget;
    DepositForm *_form = nullptr;
    PaymentUrlCard *_checkout = nullptr;
    ManualInstructions *_manual = nullptr;
    QWidget *_pollingSlot = nullptr;
    QWidget *_exhaustedSlot = nullptr;
};

} // namespace orvo
