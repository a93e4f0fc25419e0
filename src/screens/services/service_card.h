#pragma once

#include "data/models/service.h"
#include "widgets/pressable_card.h"

#include <functional>

namespace orvo {

class TerminalButton;

// One service of the catalogue, the same card in the grid and in the list: logo, type and group,
// name, delivery time, price and an Order button. Tapping the card or the button opens it.
class ServiceCard : public PressableCard {
    Q_OBJECT

public:
    ServiceCard(const ServiceItem &service, const QString &orderLabel, std::function<void()> onOpen,
                QWidget *parent = nullptr);

    // The logo's address: the service's own picture, else its group's.
    static QString logoUrl(const ServiceItem &service);
    // The price as shown: the service's symbol, "$" when it has none.
    static QString priceText(const ServiceItem &service);

    TerminalButton *orderButton() const { return _order; }

private:
    TerminalButton *_order = nullptr;
};

} // namespace orvo
