#pragma once

#include "data/models/wallet.h"
#include "widgets/terminal/kit_widget.h"

namespace orvo {

class ElidedValueLabel;
class TabularAmount;
class TerminalCornerTag;

// One wallet movement in the narrow list: kind icon, description, kind and date, signed amount.
// The card has no action, so its description and amount can be selected and copied; `copyLabel`
// names their context menu entries.
class TxCard : public KitWidget {
    Q_OBJECT

public:
    TxCard(const TransactionItem &item, const QString &copyLabel, QWidget *parent = nullptr);

    QString title() const;
    QString caption() const;
    QString amountText() const;
    QString icon() const { return _icon; }
    bool isPositive() const { return _positive; }

protected:
    void restyle() override;

private:
    QString _icon;
    bool _positive;
    ElidedValueLabel *_title;
    TerminalCornerTag *_caption;
    TabularAmount *_amount;
};

} // namespace orvo
