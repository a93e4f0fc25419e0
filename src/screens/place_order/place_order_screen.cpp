/*
 * Runs the order page: it loads a service, builds the form once, and sends either a single order
 * or a bulk run. Input handlers and coroutines change _state and then call render(), which picks
 * the visible page and pushes the state into the widgets. One set of form widgets is shared by the
 * wide and the narrow scaffold, and _arrange() moves it between them as the window is resized.
 * Validation errors return through _state to the field they name or to the banner, and a reported
 * duplicate opens a dialog that can send the same form again.
 */
#include "screens/place_order/place_order_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_exception.h"
#include "screens/place_order/bulk/bulk_order_panel.h"
#include "screens/place_order/bulk_lines.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/place_order/error_banner.h"
#include "screens/place_order/error_retry.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/fields/quantity_stepper.h"
#include "screens/place_order/place_order_style.h"
#include "screens/place_order/service_header.h"
#include "screens/place_order/summary_card.h"
#include "screens/screen_support.h"
#include "widgets/spinner.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orvo {
namespace {

QWidget *centred(QWidget *content) {
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QString connectionFailed(const TranslateFn &t) {
    return t(QStringLiteral("mobile.connection_failed"), QStringLiteral("Connection error"));
}

} // namespace

// The pages must be in the stack before the first render(), which switches between them. The form
// page stays empty until the service has arrived.
PlaceOrderScreen::PlaceOrderScreen(qint64 serviceId, QWidget *parent)
    : Page(parent)
    , _serviceId(serviceId)
    , _body(new QStackedWidget)
    , _loadingPage(centred(new Spinner(32, 3)))
    , _retry(new ErrorRetry([this] { runDetached(_loadService()); }))
    , _notFoundPage(centred(new QLabel))
    , _formPage(new QWidget) {
    addTitleBar([this] { _goBack(); });
    _body->addWidget(_loadingPage);
    _body->addWidget(_retry);
    _body->addWidget(_notFoundPage);
    _body->addWidget(_formPage);
    setBody(_body);
    _desktop = Responsive::isDesktop(Responsive::of(this));
    render();
    runDetached(_loadService());
}

// Gives the message only while the not-found page is showing, and an empty string for the other
// pages.
QString PlaceOrderScreen::bodyText() const {
    if (_body->currentWidget() == _notFoundPage)
        return _notFoundPage->findChild<QLabel *>()->text();
    return QString();
}

PlaceOrderScreen::~PlaceOrderScreen() {
    // The quantity commits when it loses the focus, and a screen closed while it has the focus
    // takes the focus away only after this destructor has run: no commit may reach the screen.
    if (_fields && _fields->stepper())
        QObject::disconnect(_fields->stepper(), nullptr, _fields, nullptr);
}

// Serves both the first load and the retry button, so it resets the failure flag before redrawing;
// otherwise the retry page would return after a successful second attempt.
QCoro::Task<> PlaceOrderScreen::_loadService() {
    _state.isLoading = true;
    _state.loadFailed = false;
    render();
    try {
        const ServiceItem service = co_await guarded(this, _api.getService(_serviceId));
        // The form is built for the first answer only. Building it again would create a second set
        // of widgets and layouts on the same page.
        if (!_state.service) {
            _state.service = service;
            _buildForm();
        }
    } catch (const std::exception &) {
        _state.loadFailed = true;
    }
    _state.isLoading = false;
    render();
}

// Needs _state.service to be set. The shared parts are created without a parent and get one when a
// layout takes them in: the summary through the wide scaffold, the others through _arrange() at
// the end.
void PlaceOrderScreen::_buildForm() {
    const ServiceItem &service = *_state.service;
    const TranslateFn t = translatorOf(this);
    OrderFormCallbacks callbacks;
    // The fields only report changes; the values live in _state.form and come back to the fields
    // through render().
    callbacks.imeiChanged = [this](const QString &text) { _onImeiChanged(text); };
    callbacks.quantityRequested = [this](qint64 requested) { _setQuantity(requested); };
    callbacks.quantityCommit = [this] { _commitQuantityFromText(); };
    callbacks.customChanged = [this](const QString &name, const QString &value) {
        _onCustomChanged(name, value);
    };
    _fields = new OrderFormFields(service, t, callbacks);
    _fieldsColumn = new QWidget;
    auto *fieldsColumn = new QVBoxLayout(_fieldsColumn);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    fieldsColumn->setSpacing(kPlaceOrder.columnGap);
    // A service with a main input may be ordered for a whole list of it at once.
    if (!service.is_server) {
        _bulk = new BulkOrderPanel(service,
                                   {[this] { render(); },
                                    [this](qint64 orderId) {
                                        OrvoAppState::of(this).router().push(
                                            QStringLiteral("/order/") + QString::number(orderId));
                                    }});
        fieldsColumn->addWidget(_bulk);
    }
    fieldsColumn->addWidget(_fields);
    _header = new ServiceHeader(service);
    _summary = new SummaryCard(service);
    _banner = new ErrorBanner;
    _submitButton =
        new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    _submitButton->setLeadingIcon(QStringLiteral("check"));
    _submitButton->setFullWidth(true);
    _submitButton->setOnPressed([this] { _startSubmit(false); });

    _wide = buildWideScaffold(_summary);
    _narrow = buildNarrowScaffold();
    _formLayouts = new QStackedLayout(_formPage);
    _formLayouts->addWidget(_wide.root);
    _formLayouts->addWidget(_narrow.root);
    _arrange();
}

// Does nothing until the form exists, since resize events can arrive while the service is still
// loading. The shared parts move only when the kind of layout changes; margins and box width are
// renewed on each call.
void PlaceOrderScreen::_arrange() {
    if (!_formLayouts) return;
    const Breakpoint breakpoint = Responsive::of(this);
    const FormScaffold &scaffold = _desktop ? _wide : _narrow;
    if (_arrangedDesktop != _desktop) {
        _arrangedDesktop = _desktop;
        // The order must match FormSlot, because the index picks the holder: header, fields,
        // banner, submit.
        QWidget *const parts[SlotCount] = {_header, _fieldsColumn, _banner, _submitButton};
        // Adding a widget to the other scaffold's layout also takes it out of the old one, so the
        // same widgets move over and keep what was typed into them.
        for (int slot = 0; slot < SlotCount; ++slot)
            scaffold.holders[slot]->addWidget(parts[slot]);
        _formLayouts->setCurrentWidget(scaffold.root);
    }
    const int padding = Responsive::contentPadding(breakpoint);
    for (QVBoxLayout *column : scaffold.columns)
        column->setContentsMargins(padding, padding, padding, padding);
    // The wide form is centred and never wider than the content width of its breakpoint.
    if (scaffold.box)
        scaffold.box->setFixedWidth(
            std::min(width(), Responsive::contentMaxWidth(breakpoint).value_or(width())));
}

void PlaceOrderScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    const bool desktop = Responsive::isDesktop(Responsive::of(this));
    const bool changed = desktop != _desktop;
    // Updated before _arrange(), which chooses the scaffold by it. Resizes within the same kind of
    // layout need no full render.
    _desktop = desktop;
    _arrange();
    if (changed) render();
}

// The banner is for errors without a field of their own to appear at: those with an empty field
// name, or with a name that matches neither the main input nor an additional field.
bool PlaceOrderScreen::_bannerDue() const {
    if (_state.errorMessage.isEmpty()) return false;
    if (_state.errorField == QLatin1String("imei")) return false;
    for (const CustomField &field : _state.service->custom_fields.value_or(QList<CustomField>{}))
        if (field.name == _state.errorField) return false;
    return true;
}

// The early returns set the priority: loading, then a failed load, then a missing service. Below
// them the service is set, and with it the form widgets, since _loadService() creates both
// together.
void PlaceOrderScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TranslateFn t = translatorOf(this);
    const auto &pal = TerminalStyle::of(this).palette();
    paintPage(this);
    titleBar()->setTitle(app.t(QStringLiteral("user.place_order"), QStringLiteral("New Order")));
    titleBar()->setBackLabel(app.t(QStringLiteral("common.back"), QStringLiteral("Back")));

    if (_state.isLoading) {
        _body->setCurrentWidget(_loadingPage);
        return;
    }
    if (_state.loadFailed) {
        _retry->render(connectionFailed(t),
                       app.t(QStringLiteral("common.retry"), QStringLiteral("Retry")));
        _body->setCurrentWidget(_retry);
        return;
    }
    if (!_state.service) {
        auto *label = _notFoundPage->findChild<QLabel *>();
        paintLabel(label, textFont(kPlaceOrder.notFound), TerminalPalette::c(pal.textDim));
        label->setText(
            app.t(QStringLiteral("mobile.service_not_found"), QStringLiteral("Service not found")));
        _body->setCurrentWidget(_notFoundPage);
        return;
    }

    const ServiceItem &service = *_state.service;
    // The summary gets the quantity that will be ordered, while the fields below get the quantity
    // as stored in the form.
    const qint64 quantity = effectiveQuantity(service, _state.form.quantity);
    for (const FormScaffold *scaffold : {&_wide, &_narrow})
        for (QScrollArea *scroll : scaffold->scrolls) {
            paintPage(scroll->viewport());
            paintPage(scroll->widget());
        }
    paintPage(_narrow.root);
    _wide.serviceLabel->setText(app.t(QStringLiteral("user.service"), QStringLiteral("Service")));
    _fields->render(
        {_state.form.quantity, _state.form.customValues, _state.errorMessage, _state.errorField},
        t);
    _header->render(t);
    _summary->render(quantity, t);
    _banner->setText(_state.errorMessage);
    _banner->setVisible(_bannerDue());
    // _bulk is null for a service with is_server set, so each use of it is guarded.
    const bool bulk = _bulk && _bulk->isOn();
    // In bulk mode the panel's lines take the place of the single main input.
    if (_fields->imeiField()) _fields->imeiField()->setVisible(!bulk);
    // Once a run started its results replace the form, which would change nothing any more.
    _fields->setVisible(!(_bulk && _bulk->hasRun()));
    if (bulk) {
        _submitButton->setLabel(
            bulkConfirmLabel(service, _bulk->validLines(), _state.form.quantity, t));
        _submitButton->setLoading(_bulk->isSending());
        // Bulk mode ignores isSubmitting and isSubmitted: the panel's own run state and at least
        // one valid line decide whether the button can be pressed.
        _submitButton->setEnabled(!_bulk->hasRun() && _bulk->validLines() > 0);
    } else {
        _submitButton->setLabel(totalLabel(service, _state.form.quantity, t));
        _submitButton->setLoading(_state.isSubmitting);
        _submitButton->setEnabled(!_state.isSubmitting && !_state.isSubmitted);
    }
    _body->setCurrentWidget(_formPage);

    // The dialog opens once the redraw that found the report is on screen.
    if (_state.duplicateWarning && !_dialogScheduled) {
        // Several redraws can happen before the timer fires; the flag makes them share one dialog.
        // With this screen as the timer's context, the call is dropped if the screen is destroyed
        // first.
        _dialogScheduled = true;
        QTimer::singleShot(0, this, &PlaceOrderScreen::_showDuplicateDialog);
    }
}

void PlaceOrderScreen::_showDuplicateDialog() {
    // Lowered first, so that a warning from a later attempt can schedule its own dialog.
    _dialogScheduled = false;
    if (!_state.duplicateWarning) return;
    // Copied because the reset below destroys the stored warning while the dialog still needs it.
    const DuplicateOrderWarning warning = *_state.duplicateWarning;
    // Cleared without a redraw, so no later redraw opens the dialog a second time.
    _state.duplicateWarning.reset();
    auto *dialog = new DuplicateDialog(this, warning, translatorOf(this));
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // The dialog is still emitting its signal here, so it is deleted later, from the event
        // loop.
        dialog->deleteLater();
        _state.duplicateWarning.reset();
        render();
        // Accepting submits the current form once more with force_duplicate set; any other result
        // just leaves the form open.
        if (result == QDialog::Accepted) _startSubmit(true);
    });
    // Returns at once instead of blocking; the answer arrives through the finished handler above.
    dialog->open();
}

// Shared by the button, which passes false, and the accepted duplicate dialog, which passes true.
// The flag matters for single orders only.
void PlaceOrderScreen::_startSubmit(bool forceDuplicate) {
    if (_bulk && _bulk->isOn()) {
        _startBulk();
        return;
    }
    // The button is disabled in both cases; a queued press must not send a second order.
    if (_state.isSubmitting || _state.isSubmitted) return;
    runDetached(_submit(forceDuplicate));
}

// Validates, marks the form as submitting, then waits for the server. Success leaves for the
// order's page, while a failure or a duplicate report falls through to the common end, which frees
// the button and redraws.
QCoro::Task<> PlaceOrderScreen::_submit(bool forceDuplicate) {
    if (!_state.service) co_return;
    const TranslateFn t = translatorOf(this);
    if (const auto failure = validateOrderForm(*_state.service, _state.form, t)) {
        _state.errorMessage = failure->message;
        _state.errorField = failure->field;
        render();
        co_return;
    }
    // Set before the first wait, so a second press handled meanwhile is stopped in _startSubmit().
    _state.isSubmitting = true;
    _state.errorMessage.clear();
    _state.errorField.clear();
    render();
    // Built before the wait, so edits made while the request is under way do not change what is
    // sent.
    const CreateOrderRequest request =
        orderRequestFor(*_state.service, _state.form, forceDuplicate);
    try {
        const OrderItem order = co_await guarded(this, _api.createOrder(request));
        // Stays set after success, which keeps the button disabled and further presses without
        // effect while the page is being left.
        _state.isSubmitted = true;
        _state.isSubmitting = false;
        render();
        // The router and the location are held in locals, so nothing has to be read from this
        // screen after the pop.
        Router &router = OrvoAppState::of(this).router();
        const QString location = QStringLiteral("/order/") + QString::number(order.id);
        // The detail takes the form's place: going back from it returns to the catalogue.
        if (router.canPop()) {
            router.pop();
            router.push(location);
        } else {
            router.go(location);
        }
        co_return;
    } catch (const DuplicateOrderException &duplicate) {
        // Only stored here; the render() at the end finds it and schedules the dialog.
        _state.duplicateWarning = duplicate.warning;
    } catch (const RequestCancelled &) {
        // Leaves without a message or a redraw, unlike the failures below.
        co_return;
    } catch (const ApiException &failure) {
        // A refusal carries the server's reason; a request that got no answer the generic text.
        _state.errorMessage = failure.statusCode ? failure.message : errorMessageFor(failure, t);
    } catch (const std::exception &) {
        _state.errorMessage = connectionFailed(t);
    }
    // An empty field name makes _bannerDue() send the message to the general banner.
    _state.errorField.clear();
    _state.isSubmitting = false;
    render();
}

// The lines were checked as they were typed. The quantity and the additional fields go with every
// line, so they are checked once, the first valid line standing in for the main input.
void PlaceOrderScreen::_startBulk() {
    const QList<BulkLine> &lines = _bulk->lines();
    const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const BulkLine &line) { return line.valid(); });
    // A panel runs at most once, and the check for a valid line must come before first is
    // dereferenced.
    if (_bulk->hasRun() || first == lines.cend()) return;
    // Works on a copy, so the borrowed line does not overwrite the main input kept in the form.
    OrderFormValues values = _state.form;
    values.imeiText = first->entry;
    if (const auto failure = validateOrderForm(*_state.service, values, translatorOf(this))) {
        _state.errorMessage = failure->message;
        _state.errorField = failure->field;
        render();
        return;
    }
    _state.errorMessage.clear();
    _state.errorField.clear();
    // Installed before the run starts, so that leaving is covered from its beginning. The QPointer
    // turns null when the panel is destroyed, and the check then returns false.
    OrvoAppState::of(this).router().setLeaveCheck(
        this, [bulk = QPointer<BulkOrderPanel>(_bulk)](std::function<void()> proceed) {
            return bulk && bulk->askBeforeLeaving(std::move(proceed));
        });
    _bulk->start(_state.form.quantity, _state.form.customValues);
    render();
}

// The wide layout goes to the service list whatever the history holds; the narrow one goes back a
// step and uses the list only when there is nothing to pop.
void PlaceOrderScreen::_goBack() {
    Router &router = OrvoAppState::of(this).router();
    if (_desktop || !router.canPop())
        router.go(QStringLiteral("/services"));
    else
        router.pop();
}

void PlaceOrderScreen::_setQuantity(qint64 requested) {
    const ServiceItem *service = _state.service ? &*_state.service : nullptr;
    _state.form.quantity = clampQuantity(requested, quantityBoundsFor(service));
    render();
    // Writes the accepted number back even if the state did not change: with bounds 1 to 100 and
    // 100 stored, a typed 500 is clamped to 100 and the text must still be corrected.
    if (_fields) _fields->showQuantity(_state.form.quantity);
}

void PlaceOrderScreen::_commitQuantityFromText() {
    if (!_fields) return;
    const std::optional<qint64> typed = quantityFromText(_fields->quantityText());
    if (!typed) {
        // Unreadable or empty text is replaced by the last accepted quantity, and the state stays
        // untouched.
        _fields->showQuantity(_state.form.quantity);
        return;
    }
    _setQuantity(*typed);
}

void PlaceOrderScreen::_onImeiChanged(const QString &text) {
    _state.form.imeiText = text;
    _clearErrorOf(QStringLiteral("imei"));
    render();
}

void PlaceOrderScreen::_onCustomChanged(const QString &name, const QString &value) {
    // An emptied field keeps its entry with an empty value, which validation treats like a missing
    // one.
    _state.form.customValues.insert(name, value);
    _clearErrorOf(name);
    render();
}

void PlaceOrderScreen::_clearErrorOf(const QString &field) {
    // Editing one field leaves another field's error and the general banner standing; those last
    // until their own field changes or the next submit replaces or clears them.
    if (_state.errorField != field) return;
    _state.errorMessage.clear();
    _state.errorField.clear();
}

} // namespace orvo
