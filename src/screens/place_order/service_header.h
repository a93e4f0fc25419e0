#pragma once

#include "data/api/api_errors.h"
#include "data/models/service.h"

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

class HtmlView;
class TerminalLabel;

// What is being ordered: logo, type, delivery time, name, group, the description as inert HTML,
// and the unit price.
class ServiceHeader : public KitWidget {
    Q_OBJECT

public:
    explicit ServiceHeader(const ServiceItem &service, QWidget *parent = nullptr);

    QString priceText() const;
    void render(const TranslateFn &t);

protected:
    void restyle() override;

private:
    ServiceItem _service;
    QLabel *_name;
    HtmlView *_description = nullptr;
    TerminalLabel *_priceLabel;
    QLabel *_price;
};

} // namespace orvo
