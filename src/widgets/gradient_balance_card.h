#pragma once

#include <QWidget>

namespace orvo {

class TerminalBigNum;
class TerminalPill;

// The balance panel: label and currency pill over a large amount that shrinks to fit.
class GradientBalanceCard : public QWidget {
    Q_OBJECT

public:
    GradientBalanceCard(double amount, const QString &label, const QString &currency,
                        int decimalPlaces, QWidget *parent = nullptr);

    bool showsCurrency() const { return _pill != nullptr; }
    TerminalBigNum *amount() const { return _amount; }

private:
    TerminalPill *_pill = nullptr;
    TerminalBigNum *_amount;
};

} // namespace orvo
