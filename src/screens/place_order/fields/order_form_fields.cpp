/*
 * Builds the inputs one service asks for and links them to the screen that owns the form's state.
 * Which inputs exist is settled in the constructor, so a different service needs a new widget.
 * Changes go out through the callbacks, custom fields adding their name, and the screen answers
 * with render, which brings limits, chosen values and errors. Headings made here stay blank until
 * the first render.
 */
#include "screens/place_order/fields/order_form_fields.h"

#include "screens/place_order/fields/custom_text_field.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/quantity_stepper.h"
#include "screens/place_order/fields/select_field.h"
#include "widgets/terminal/terminal_caption.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kGap = 16;
constexpr int kLabelGap = 8;

// A missing type counts as text and case is ignored: "DropDown" gives a select field, while
// "number" falls through to a text field.
bool isChoice(const CustomField &field) {
    const QString kind = field.field_type.value_or(QStringLiteral("text")).toLower();
    return kind == QLatin1String("select") || kind == QLatin1String("dropdown");
}

} // namespace

OrderFormFields::OrderFormFields(const ServiceItem &service, const TranslateFn &t,
                                 OrderFormCallbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , _service(service) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Layout spacing would add to the explicit gaps, so it is zero: 8 under a heading, 16 after an
    // input.
    column->setSpacing(0);
    if (!service.is_server) {
        _imei = new ImeiField(imeiRulesFor(service.imei_config, t), callbacks.imeiChanged);
        column->addWidget(_imei);
        column->addSpacing(kGap);
    }
    if (service.allow_quantity) {
        _quantityLabel = new TerminalLabel(QString());
        _stepper = new QuantityStepper;
        // The quantity callbacks and customChanged are called without a check, so each must be set
        // when its input exists.
        connect(_stepper, &QuantityStepper::stepRequested, this, callbacks.quantityRequested);
        connect(_stepper, &QuantityStepper::commitRequested, this, callbacks.quantityCommit);
        column->addWidget(_quantityLabel);
        column->addSpacing(kLabelGap);
        column->addWidget(_stepper);
        column->addSpacing(kGap);
    }
    const QList<CustomField> fields = service.custom_fields.value_or(QList<CustomField>{});
    if (!fields.isEmpty()) {
        _additionalLabel = new TerminalLabel(QString());
        column->addWidget(_additionalLabel);
        column->addSpacing(kLabelGap);
    }
    for (const CustomField &field : fields) {
        // The star goes into the shown label only; the bare name stays the key for values and
        // errors.
        const QString label =
            field.name + (field.required.value_or(false) ? QStringLiteral(" *") : QString());
        const QString description = field.description.value_or(QString());
        const QString name = field.name;
        // Callback and name are captured by copy because the inputs call this after the
        // constructor's locals are gone.
        const auto report = [changed = callbacks.customChanged, name](const QString &value) {
            changed(name, value);
        };
        QWidget *input = nullptr;
        if (isChoice(field)) {
            auto *select =
                new SelectField(label, description, field.options.value_or(QStringList{}), report);
            _selectFields.insert(name, select);
            input = select;
        } else {
            auto *text = new CustomTextField(label, description, report);
            _textFields.insert(name, text);
            input = text;
        }
        column->addWidget(input);
        column->addSpacing(kGap);
    }
}

// Empty both for a blank input and when a server service has no main input.
QString OrderFormFields::imeiText() const {
    return _imei ? _imei->text() : QString();
}

QString OrderFormFields::quantityText() const {
    return _stepper ? _stepper->text() : QString();
}

void OrderFormFields::showQuantity(qint64 quantity) {
    if (_stepper) _stepper->showQuantity(quantity);
}

void OrderFormFields::render(const OrderFormView &view, const TranslateFn &t) {
    // Inputs that do not match errorField get an empty message, which clears an earlier error:
    // with errorField "Colour", the field of that name shows the message and "Size" is cleared.
    const auto errorFor = [&view](const QString &key) {
        return view.errorField == key ? view.errorMessage : QString();
    };
    if (_imei)
        _imei->render(imeiRulesFor(_service.imei_config, t), errorFor(QStringLiteral("imei")));
    if (_stepper) {
        _quantityLabel->setText(quantityCaption(_service, t));
        _stepper->render(view.quantity, _service.min_quantity, _service.max_quantity);
    }
    if (_additionalLabel)
        _additionalLabel->setText(
            t(QStringLiteral("mobile.additional_fields"), QStringLiteral("Additional fields")));
    for (auto it = _textFields.cbegin(); it != _textFields.cend(); ++it)
        it.value()->setError(errorFor(it.key()));
    // Unlike text inputs, select fields take their value from the view; a name missing from the
    // map gives an empty value, drawn as a dash.
    for (auto it = _selectFields.cbegin(); it != _selectFields.cend(); ++it)
        it.value()->render(view.customValues.value(it.key()), errorFor(it.key()));
}

} // namespace orvo
