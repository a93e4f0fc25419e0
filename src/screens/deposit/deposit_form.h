#pragma once

#include "data/api/api_errors.h"
#include "data/models/wallet.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace orvo {

class AmountInput;
class GatewayHelperText;
class GatewayRadioCard;
class TerminalButton;
class TerminalLabel;

struct DepositFormValues {
    QString amountText;
    QList<GatewayItem> gateways;
    std::optional<GatewayItem> selected;
    QString amountError;
    bool initiating = false;
};

struct DepositFormActions {
    std::function<void(const QString &)> onAmountChanged;
    std::function<void(const GatewayItem &)> onSelect;
    std::function<void()> onPay;
};

// The deposit form: the amount with its suggestions, one card per gateway, the chosen gateway's
// help and Pay. It holds no state of its own; the screen hands it its values after every change.
class DepositForm : public QWidget {
    Q_OBJECT

public:
    DepositForm(TranslateFn t, DepositFormActions actions, QWidget *parent = nullptr);

    void setValues(const DepositFormValues &values);

    AmountInput *amountInput() const { return _amount; }
    QList<GatewayRadioCard *> gatewayCards() const { return _cards; }
    GatewayHelperText *helperText() const { return _helper; }
    TerminalButton *payButton() const { return _pay; }

private:
    void _rebuildCards(const DepositFormValues &values);
    void _rebuildHelper(const std::optional<GatewayItem> &selected);

    TranslateFn _t;
    DepositFormActions _actions;
    AmountInput *_amount;
    TerminalLabel *_selectLabel;
    QWidget *_cardsBox;
    QVBoxLayout *_cardsColumn;
    QList<GatewayRadioCard *> _cards;
    QList<qint64> _cardIds;
    QWidget *_helperSlot;
    GatewayHelperText *_helper = nullptr;
    QString _helperType;
    TerminalButton *_pay;
};

} // namespace orvo
