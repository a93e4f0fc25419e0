/*
 * Declares a card that is built once for a service and then refreshed through render() with each
 * new quantity.
 */
#pragma once

#include "data/api/api_errors.h"
#include "data/models/service.h"

#include <QWidget>

namespace orvo {

class FigureText;
class TerminalLabel;

// The wide form's reckoning: unit price, quantity and the total.
class SummaryCard : public QWidget {
    Q_OBJECT

public:
    explicit SummaryCard(const ServiceItem &service, QWidget *parent = nullptr);

    QString quantityText() const;
    QString totalText() const;
    void render(qint64 effectiveQuantity, const TranslateFn &t);

private:
    // A copy, so the card does not depend on the caller's object staying alive.
    ServiceItem _service;
    TerminalLabel *_title;
    TerminalLabel *_priceLabel;
    FigureText *_price;
    TerminalLabel *_quantityLabel;
    FigureText *_quantity;
    TerminalLabel *_totalLabel;
    FigureText *_total;
};

} // namespace orvo
