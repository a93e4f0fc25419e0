/*
 * Builds the whole card once, in the constructor: a top row with the label and an optional pill,
 * the amount under it, and a framed card around both. Later changes to the figure go through the
 * amount widget that the accessor hands out.
 */
#include "widgets/gradient_balance_card.h"

#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_pill.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvo {

GradientBalanceCard::GradientBalanceCard(double amount, const QString &label,
                                         const QString &currency, int decimalPlaces,
                                         QWidget *parent)
    : QWidget(parent)
    , _amount(new TerminalBigNum(amount, QStringLiteral("$"), decimalPlaces, 46)) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    // The stretch of 1 gives the label the spare width, which pushes the pill to the far edge.
    top->addWidget(new TerminalLabel(label), 1, Qt::AlignTop);
    // A currency of nothing but spaces counts as none: no pill is made and _pill stays null.
    const QString code = currency.trimmed();
    if (!code.isEmpty()) {
        _pill = new TerminalPill(code, TerminalPillVariant::Accent, 10);
        top->addWidget(_pill, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    _amount->setScaleDownToFit(true);
    column->addWidget(_amount);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new TerminalCard(body, {.padding = {20, 20, 20, 20}, .brackets = true, .scanline = true}));
}

} // namespace orvo
