/*
 * Builds one movement's card and keeps its colours in step with the theme. The constructor formats
 * the texts, sets icon tile, title over caption and amount in one row, and wraps that row in a
 * pressable card. Whether the amount is positive is decided once and drives both the tile and the
 * amount's colour. Fonts and colours that depend on the theme are left to restyle().
 */
#include "screens/wallet/tx_card.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "data/repositories/session_manager.h"
#include "screens/screen_support.h"
#include "screens/wallet/tabular_amount.h"
#include "screens/wallet/transaction_rules.h"
#include "screens/wallet/tx_icon_tile.h"
#include "screens/wallet/wallet_style.h"
#include "utils/formatters.h"
#include "widgets/elided_value_label.h"
#include "widgets/pressable_card.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvo {

// Without a creation date the caption is the type alone, so no separator is left dangling.
TxCard::TxCard(const TransactionItem &item, const QString &copyLabel, QWidget *parent)
    : KitWidget(parent)
    , _icon(transactionIcon(item.transaction_type))
    , _positive(isPositiveAmount(item.amount))
    , _title(new ElidedValueLabel)
    , _caption(new TerminalCornerTag(item.created_at
                                         ? item.transaction_type + QStringLiteral(" \u00b7 ") +
                                               formatApiDate(item.created_at)
                                         : item.transaction_type,
                                     std::nullopt, kTxCard.captionSize))
    , _amount(new TabularAmount(
          formatSignedAmount(item.amount, SessionManager::instance().getDecimalPlaces()),
          kTxCard.amountSize, kTxCard.amountWeight, Qt::AlignRight)) {
    // Only a missing description falls back to the type; one that is present but empty is shown
    // empty.
    _title->setValue(item.description.value_or(item.transaction_type));
    _title->setCopyLabel(copyLabel);
    _amount->setSelectable(copyLabel);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    const int padding = kTxCard.padding;
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(0);
    row->addWidget(new TxIconTile(_icon, _positive));
    row->addSpacing(kTxCard.iconGap);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(_title);
    column->addSpacing(kTxCard.captionGap);
    column->addWidget(_caption);
    // Ignored takes the caption's own width out of the layout, so a long one cannot widen the
    // column and squeeze the amount.
    _caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addLayout(column, 1);
    row->addSpacing(kTxCard.amountGap);
    row->addWidget(_amount);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PressableCard(body));
    restyle();
}

QString TxCard::title() const {
    return _title->value();
}

QString TxCard::caption() const {
    return _caption->text();
}

QString TxCard::amountText() const {
    return _amount->text();
}

void TxCard::restyle() {
    const auto &style = TerminalStyle::of(this);
    // The font must be set before the height below is read from its metrics.
    paintLabel(_title, textFont(TextRole::ItemMedium), TerminalPalette::c(style.palette().text));
    // One line of the font exactly: the label's own text layout rounds a pixel up, and a taller
    // icon tile must not stretch the title and push its text down.
    _title->setFixedHeight(_title->fontMetrics().height());
    _amount->setColor(_positive ? AccentInk::on(style, style.palette().surface)
                                : TerminalPalette::c(style.palette().text));
}

} // namespace orvo
