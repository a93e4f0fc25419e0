#pragma once

#include "data/api/api_errors.h"
#include "data/models/service.h"

#include <QWidget>

class QLabel;

namespace orvo {

class HtmlView;
class TerminalLabel;

// What is being ordered: logo, type, delivery time, name, group, the description as inert HTML,
// and the unit price.
class ServiceHeader : public QWidget {
    Q_OBJECT

public:
    explicit ServiceHeader(const ServiceItem &service, QWidget *parent = nullptr);

    QString priceText() const;
    void render(const TranslateFn &t);

private:
    void _restyle();

    ServiceItem _service;
    QLabel *_name;
    HtmlView *_description = nullptr;
    TerminalLabel *_priceLabel;
    QLabel *_price;
};

} // namespace orvo
