/*
 * Declares the page that takes one service from loading to a created order. What the page
 * currently knows sits in a single State value, and the public getters read from it without
 * changing anything. A body stack switches between the loading, retry, not-found and form pages,
 * while the form itself has a wide and a narrow scaffold that share one set of field widgets.
 */
#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "data/models/service.h"
#include "screens/place_order/form_layouts.h"
#include "screens/place_order/order_form_logic.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QStackedLayout;
class QStackedWidget;

namespace orvo {

class BulkOrderPanel;
class ErrorBanner;
class ErrorRetry;
class OrderFormFields;
class ServiceHeader;
class SummaryCard;
class TerminalButton;

// Orders one service: loads it, collects the inputs it asks for, checks them, and creates the
// order, asking first when the server reports a similar order still pending.
class PlaceOrderScreen : public Page {
    Q_OBJECT

public:
    explicit PlaceOrderScreen(qint64 serviceId, QWidget *parent = nullptr);
    ~PlaceOrderScreen() override;

    void render() override;

    bool isLoading() const { return _state.isLoading; }
    bool loadFailed() const { return _state.loadFailed; }
    bool isSubmitting() const { return _state.isSubmitting; }
    bool isSubmitted() const { return _state.isSubmitted; }
    qint64 quantity() const { return _state.form.quantity; }
    const QString &errorMessage() const { return _state.errorMessage; }
    const QString &errorField() const { return _state.errorField; }
    bool isDesktopLayout() const { return _desktop; }

    // Starts out null, as do the other form parts, so callers must check the pointer before using
    // it.
    OrderFormFields *fields() const { return _fields; }
    // Only for services with a main input.
    BulkOrderPanel *bulk() const { return _bulk; }
    ErrorBanner *banner() const { return _banner; }
    ErrorRetry *errorRetry() const { return _retry; }
    TerminalButton *submitButton() const { return _submitButton; }
    SummaryCard *summary() const { return _summary; }
    QString bodyText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The defaults describe a page that is still loading, so isLoading() is already true before
    // any request has run.
    struct State {
        std::optional<ServiceItem> service;
        bool isLoading = true;
        bool loadFailed = false;
        bool isSubmitting = false;
        bool isSubmitted = false;
        std::optional<DuplicateOrderWarning> duplicateWarning;
        OrderFormValues form;
        QString errorMessage;
        QString errorField;
    };

    // The coroutine holds only a plain this pointer while suspended; awaiting does not keep the
    // page alive.
    QCoro::Task<> _loadService();
    void _startSubmit(bool forceDuplicate);
    QCoro::Task<> _submit(bool forceDuplicate);
    void _startBulk();
    void _showDuplicateDialog();
    void _goBack();
    void _setQuantity(qint64 requested);
    void _commitQuantityFromText();
    void _onImeiChanged(const QString &text);
    void _onCustomChanged(const QString &name, const QString &value);
    void _clearErrorOf(const QString &field);
    bool _bannerDue() const;
    void _buildForm();
    void _arrange();

    State _state;
    qint64 _serviceId;
    ApiService _api;
    bool _desktop = false;
    bool _dialogScheduled = false;
    // An optional, so that no arrangement yet (empty) stays distinct from an arranged narrow form
    // (false).
    std::optional<bool> _arrangedDesktop;
    // This pointer and the four page pointers below have no default value, unlike the form parts,
    // so the constructor must set them before anything reads them.
    QStackedWidget *_body;
    QWidget *_loadingPage;
    ErrorRetry *_retry;
    QWidget *_notFoundPage;
    QWidget *_formPage;
    QStackedLayout *_formLayouts = nullptr;
    FormScaffold _wide;
    FormScaffold _narrow;
    OrderFormFields *_fields = nullptr;
    BulkOrderPanel *_bulk = nullptr;
    // The fields with the bulk part above them, moved between the layouts as one.
    QWidget *_fieldsColumn = nullptr;
    ServiceHeader *_header = nullptr;
    SummaryCard *_summary = nullptr;
    ErrorBanner *_banner = nullptr;
    TerminalButton *_submitButton = nullptr;
};

} // namespace orvo
