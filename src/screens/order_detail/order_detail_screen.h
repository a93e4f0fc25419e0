/*
 * Declares a page whose display follows from its State: the load and later sightings write it, and
 * render() reads it to choose what is visible.
 */
#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QStackedLayout;

namespace orvo {

class OrderDetailPanel;
class PageColumn;
class Spinner;

// One order, loaded once when the screen opens; any failure reads "Order not found".
class OrderDetailScreen : public Page {
    Q_OBJECT

public:
    // isLoading is checked first, so an empty order means not found only once loading has ended.
    struct State {
        std::optional<OrderItem> order;
        bool isLoading = true;
    };

    explicit OrderDetailScreen(qint64 orderId, QWidget *parent = nullptr);

    void render() override;

    const State &state() const { return _state; }
    // Null until the order is shown.
    OrderDetailPanel *panel() const { return _panel; }
    QString notFoundText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void restyle() override;
    void retranslate() override;

private:
    QCoro::Task<> _loadOrder();
    void _rebuild();
    void _layOutPanel();
    void _goBack();

    qint64 _orderId;
    State _state;
    ApiService _api;
    // True when the order, colours or texts may have changed since the panel was built; it starts
    // true because there is no panel yet.
    bool _panelStale = true;
    QStackedLayout *_body;
    Spinner *_spinner;
    QLabel *_notFound;
    PageColumn *_scroll;
    OrderDetailPanel *_panel = nullptr;
};

} // namespace orvo
