/*
 * Lays out the amount field, gateway cards, helper text and Pay button once, then takes everything
 * variable through setValues. Each call passes on the texts and the selection, but rebuilds the
 * cards or the helper only when the gateway ids or the provider type differ, so an update such as
 * a new error keeps the widgets in place. What the user does leaves through the DepositFormActions
 * callbacks, and the outcome comes back with the next setValues.
 */
#include "screens/deposit/deposit_form.h"

#include "screens/deposit/deposit_style.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_helper_text.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "widgets/animated_list_item.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"

#include <QVBoxLayout>

#include <utility>

namespace orvo {

// Members are initialised in the order of their declaration: _amount reads _t and _actions, and
// _cardsColumn needs _cardsBox, so those must stay declared first.
DepositForm::DepositForm(TranslateFn t, DepositFormActions actions, QWidget *parent)
    : QWidget(parent)
    , _t(std::move(t))
    , _actions(std::move(actions))
    , _amount(new AmountInput(_t, AmountInputValues{}, _actions.onAmountChanged))
    , _selectLabel(new TerminalLabel(QString()))
    , _cardsBox(new QWidget)
    , _cardsColumn(new QVBoxLayout(_cardsBox))
    , _helperSlot(new QWidget)
    , _pay(new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_amount);
    column->addSpacing(kDepositForm.sectionGap);
    column->addWidget(_selectLabel);
    column->addSpacing(kDepositForm.labelGap);
    _cardsColumn->setContentsMargins(0, 0, 0, 0);
    _cardsColumn->setSpacing(0);
    column->addWidget(_cardsBox);
    auto *helperColumn = new QVBoxLayout(_helperSlot);
    helperColumn->setContentsMargins(0, kDepositForm.helpGap, 0, 0);
    column->addWidget(_helperSlot);
    column->addSpacing(kDepositForm.sectionGap);
    _pay->setLeadingIcon(QStringLiteral("arrow_forward"));
    _pay->setFullWidth(true);
    column->addWidget(_pay);
}

void DepositForm::setValues(const DepositFormValues &values) {
    _amount->setValues(AmountInputValues{values.amountText, values.selected, values.amountError});
    _selectLabel->setText(
        _t(QStringLiteral("deposit.select_gateway"), QStringLiteral("Select gateway")));
    // Comes before the selection is marked, because it may replace the cards in _cards.
    _rebuildCards(values);
    for (GatewayRadioCard *card : std::as_const(_cards))
        card->setSelected(values.selected && card->gateway().id == values.selected->id);
    _rebuildHelper(values.selected);
    _pay->setLabel(_t(QStringLiteral("deposit.pay"), QStringLiteral("Pay")));
    _pay->setLoading(values.initiating);
    // Pay has a handler under the same condition that DepositFlow::pay checks: a gateway is
    // selected and no payment is being started.
    if (values.selected && !values.initiating) {
        _pay->setOnPressed(_actions.onPay);
    } else {
        _pay->setOnPressed({});
    }
}

void DepositForm::_rebuildCards(const DepositFormValues &values) {
    QList<qint64> ids;
    for (const GatewayItem &gateway : values.gateways)
        ids << gateway.id;
    // The order counts too: ids 3, 5 after 5, 3 rebuild the cards.
    if (ids == _cardIds && !_cards.isEmpty()) return;
    _cardIds = ids;
    while (QLayoutItem *item = _cardsColumn->takeAt(0)) {
        // takeAt gives up the layout item but leaves the widget a child of _cardsBox, so both need
        // deleting.
        delete item->widget();
        delete item;
    }
    _cards.clear();
    const QString limits =
        _t(QStringLiteral("deposit.amount_hint"), QStringLiteral("Min %s - Max %s"));
    int index = 0;
    for (const GatewayItem &gateway : values.gateways) {
        // The gateway is captured by value, since the reference belongs to a list that may be gone
        // when the card is pressed.
        auto *card = new GatewayRadioCard(gateway, false, limits, [this, gateway] {
            if (_actions.onSelect) _actions.onSelect(gateway);
        });
        _cards << card;
        auto *entry = new QWidget;
        auto *entryColumn = new QVBoxLayout(entry);
        entryColumn->setContentsMargins(0, 0, 0, kDepositForm.cardGap);
        entryColumn->addWidget(card);
        _cardsColumn->addWidget(new AnimatedListItem(index++, entry));
    }
}

void DepositForm::_rebuildHelper(const std::optional<GatewayItem> &selected) {
    // Hiding the slot hides the gap above the help as well. The helper is kept and serves again if
    // the same provider type is selected next.
    _helperSlot->setVisible(selected.has_value());
    if (!selected) return;
    if (_helper && _helperType == selected->provider_type) return;
    // Deleting a widget also takes it out of its layout; the first time the pointer is null and
    // nothing happens.
    delete _helper;
    _helperType = selected->provider_type;
    _helper = new GatewayHelperText(_helperType, _t);
    _helperSlot->layout()->addWidget(_helper);
}

} // namespace orvo
