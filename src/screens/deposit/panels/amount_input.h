#pragma once

#include "data/api/api_errors.h"
#include "data/models/wallet.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace orvo {

class TerminalButton;
class TerminalCard;
class TerminalCornerTag;
class TerminalFieldRow;
class TerminalLabel;
class WrapLayout;

// What the deposit screen shows in the amount card; the card keeps none of it as its own.
struct AmountInputValues {
    QString amountText;
    std::optional<GatewayItem> gateway; // none: no limits, no suggestions, no corner marks
    QString error;                      // empty: no error under the field
};

// The amount field of the deposit form, with the chosen gateway's limits and a few one-tap
// amounts that fit them. Only digits and "." can be typed.
class AmountInput : public QWidget {
    Q_OBJECT

public:
    AmountInput(TranslateFn t, AmountInputValues values,
                std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    // Shows the screen's current values and texts. The text being typed is left alone when it
    // already matches, so the caret does not jump while the user types.
    void setValues(AmountInputValues values);

    TerminalFieldRow *field() const { return _field; }
    QString amountText() const;
    // Empty while no gateway is selected.
    QString limitsText() const;
    QList<TerminalButton *> suggestionButtons() const { return _suggestions; }
    bool hasBrackets() const;

    // Amounts offered for a gateway's limits: up to four presets inside the limits, else the
    // minimum and the points a third and two thirds of the way up, ascending, without repeats.
    static QList<double> _suggestedAmounts(double minAmount, double maxAmount);

private:
    void _rebuildCard(bool brackets);
    void _rebuildSuggestions();
    void _pick(double amount);

    TranslateFn _t;
    AmountInputValues _values;
    std::function<void(const QString &)> _onChanged;
    QVBoxLayout *_outer;
    TerminalCard *_card = nullptr;
    QWidget *_content;
    TerminalLabel *_title;
    TerminalFieldRow *_field;
    QWidget *_limitsBox;
    TerminalCornerTag *_limits;
    QWidget *_suggestionBox;
    WrapLayout *_suggestionRow;
    QList<TerminalButton *> _suggestions;
    QList<double> _suggestedShown;
    bool _applying = false; // the field is being set from the screen's values, not typed in
};

} // namespace orvo
