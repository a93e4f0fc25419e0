#pragma once

#include "data/models/service.h"
#include "screens/place_order/order_form_logic.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace orvo {

class CustomTextField;
class ImeiField;
class QuantityStepper;
class SelectField;
class TerminalLabel;

// What the fields report to the screen that owns the form's state.
struct OrderFormCallbacks {
    std::function<void(const QString &)> imeiChanged;
    std::function<void(qint64)> quantityRequested;
    std::function<void()> quantityCommit;
    std::function<void(const QString &name, const QString &value)> customChanged;
};

// What the fields show besides the text they keep themselves.
struct OrderFormView {
    qint64 quantity = 1;
    QMap<QString, QString> customValues;
    QString errorMessage;
    QString errorField;
};

// The inputs a service asks for, in order: the main input (not for server services), the
// quantity stepper when a quantity may be chosen, then the additional fields in the server's
// order.
class OrderFormFields : public QWidget {
    Q_OBJECT

public:
    OrderFormFields(const ServiceItem &service, const TranslateFn &t, OrderFormCallbacks callbacks,
                    QWidget *parent = nullptr);

    ImeiField *imeiField() const { return _imei; }
    QuantityStepper *stepper() const { return _stepper; }
    QString imeiText() const;
    QString quantityText() const;
    void showQuantity(qint64 quantity);
    void render(const OrderFormView &view, const TranslateFn &t);

private:
    ServiceItem _service;
    ImeiField *_imei = nullptr;
    TerminalLabel *_quantityLabel = nullptr;
    QuantityStepper *_stepper = nullptr;
    TerminalLabel *_additionalLabel = nullptr;
    QHash<QString, CustomTextField *> _textFields;
    QHash<QString, SelectField *> _selectFields;
};

} // namespace orvo
