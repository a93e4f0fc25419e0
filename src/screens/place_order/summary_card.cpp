/*
 * Shows the price reckoning of an order as a two-column grid inside a card. The constructor only
 * lays out empty labels; render() fills them from a copied service and the quantity passed in. The
 * card watches nothing itself, so its owner has to call render() again when the quantity or the
 * language changes. The text getters return what the last render() wrote.
 */
#include "screens/place_order/summary_card.h"

#include "config/terminal_style.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/figure_text.h"
#include "screens/place_order/order_form_logic.h"
#include "screens/place_order/place_order_style.h"
#include "utils/formatters.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

// A one-pixel divider that looks up its colour at paint time, so each repaint uses the current
// palette.
class Rule : public KitWidget {
public:
    Rule() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(TerminalStyle::of(this).palette().line));
    }
};

} // namespace

SummaryCard::SummaryCard(const ServiceItem &service, QWidget *parent)
    : QWidget(parent)
    , _service(service)
    , _title(new TerminalLabel(QString()))
    , _priceLabel(new TerminalLabel(QString()))
    , _price(new FigureText(false))
    , _quantityLabel(new TerminalLabel(QString()))
    , _quantity(new FigureText(false))
    , _totalLabel(new TerminalLabel(QString()))
    , _total(new FigureText(true)) {
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kPlaceOrder.summaryGap);
    grid->setVerticalSpacing(kPlaceOrder.summaryGap);
    grid->addWidget(_title, 0, 0, 1, 2);
    grid->addWidget(_priceLabel, 1, 0, Qt::AlignVCenter);
    grid->addWidget(_price, 1, 1);
    grid->addWidget(_quantityLabel, 2, 0, Qt::AlignVCenter);
    grid->addWidget(_quantity, 2, 1);
    grid->addWidget(new Rule, 3, 0, 1, 2);
    grid->addWidget(_totalLabel, 4, 0, Qt::AlignVCenter);
    grid->addWidget(_total, 4, 1);
    // The label column takes the spare width, which pushes the figures to the right edge.
    grid->setColumnStretch(0, 1);

    TerminalCardOptions card;
    card.padding = kPlaceOrder.cardPadding;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TerminalCard(content, card));
}

QString SummaryCard::quantityText() const {
    return _quantity->text();
}

QString SummaryCard::totalText() const {
    return _total->text();
}

void SummaryCard::render(qint64 effectiveQuantity, const TranslateFn &t) {
    // One translated word labels both the unit price row and the total row.
    const QString price = t(QStringLiteral("common.price"), QStringLiteral("Price"));
    _title->setText(t(QStringLiteral("user.my_orders"), QStringLiteral("My Orders")));
    _priceLabel->setText(price);
    _price->setText(formatServicePrice(
        _service.price, SessionManager::instance().getDecimalPlaces(), _service.currency_symbol));
    _quantityLabel->setText(t(QStringLiteral("user.quantity"), QStringLiteral("Quantity")));
    _quantity->setText(quantitySummary(effectiveQuantity));
    _totalLabel->setText(price);
    // The total is multiplied from the stored price, not from the formatted text above it, so
    // display rounding does not add up: a price of 0.004 times 1000 gives 4, however few decimals
    // the price row shows.
    _total->setText(formatServicePrice(_service.price * double(effectiveQuantity),
                                       SessionManager::instance().getDecimalPlaces(),
                                       _service.currency_symbol));
}

} // namespace orvo
