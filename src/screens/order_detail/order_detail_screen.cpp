/*
 * Loads one order by its id and shows one of three stacked pages: a spinner, a not-found message
 * or the order's panel. The end of the load, a sighting of the same order and a change of style or
 * language all update the state or mark the panel stale, and then call render(), which picks the
 * page. A panel that is not stale is kept, so a plain render() does not rebuild it. The
 * constructor sets up the pages before its first render() and starts the load last.
 */
#include "screens/order_detail/order_detail_screen.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/order_sightings.h"
#include "screens/order_detail/order_detail_panel.h"
#include "screens/order_detail/order_detail_style.h"
#include "screens/screen_support.h"
#include "widgets/page_column.h"
#include "widgets/spinner.h"
#include "widgets/widget_paint.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

namespace orvo {
namespace {

// The holder fills the page while the child keeps its own size in the middle. It also becomes the
// child's parent, which notFoundText() relies on to recognise the page.
QWidget *centred(QWidget *child) {
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->addWidget(child, 0, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

OrderDetailScreen::OrderDetailScreen(qint64 orderId, QWidget *parent)
    : Page(parent)
    , _orderId(orderId)
    , _body(new QStackedLayout)
    , _spinner(new Spinner(32, 3))
    , _notFound(new QLabel)
    , _scroll(new PageColumn(new QWidget, {.maxWide = kOrderDetail.maxWide})) {
    addTitleBar([this] { _goBack(); });
    _notFound->setTextFormat(Qt::PlainText);
    _notFound->setAlignment(Qt::AlignCenter);
    auto *panelSlot = new QVBoxLayout(_scroll->column());
    panelSlot->setContentsMargins(0, 0, 0, 0);
    // The order of these three calls fixes the indices render() uses: 0 for the spinner, 1 for not
    // found, 2 for the order.
    _body->addWidget(centred(_spinner));
    _body->addWidget(centred(_notFound));
    _body->addWidget(_scroll);

    setBody(_body);
    connect(&OrderSightings::instance(), &OrderSightings::moved, this,
            [this](const OrderItem &order) {
                // Sightings of other orders are ignored, and so is one that comes before the load
                // has given an order to compare with.
                if (!_state.order || _state.order->id != order.id) return;
                _state.order = order;
                _rebuild();
            });

    render();
    runDetached(_loadOrder());
}

void OrderDetailScreen::restyle() {
    _rebuild();
}

void OrderDetailScreen::retranslate() {
    _rebuild();
}

// The panel bakes colours and texts in when it is built, so a change of either builds it again.
void OrderDetailScreen::_rebuild() {
    _panelStale = true;
    render();
}

QString OrderDetailScreen::notFoundText() const {
    return _body->currentWidget() == _notFound->parentWidget() ? _notFound->text() : QString();
}

void OrderDetailScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    paintPage(this);
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());
    titleBar()->setTitle(
        app.t(QStringLiteral("user.order_detail"), QStringLiteral("Order Detail")));
    titleBar()->setBackLabel(app.t(QStringLiteral("common.back"), QStringLiteral("Back")));
    if (_state.isLoading) {
        _body->setCurrentIndex(0);
        return;
    }
    if (!_state.order) {
        const TextStyle style = textStyle(TextRole::BodyMedium, TerminalTokens::uiFont(),
                                          TerminalStyle::of(this).palette());
        paintLabel(_notFound, style.font, style.color);
        _notFound->setText(
            app.t(QStringLiteral("mobile.order_not_found"), QStringLiteral("Order not found")));
        _body->setCurrentIndex(1);
        return;
    }
    // The early returns above leave the flag set, so a rebuild asked for during loading is still
    // carried out by the first render that has an order.
    if (_panelStale) {
        _panelStale = false;
        retire(_panel);
        _panel = new OrderDetailPanel(*_state.order);
        _scroll->column()->layout()->addWidget(_panel);
    }
    _layOutPanel();
    _body->setCurrentIndex(2);
}

// Resize events can come before there is a panel, and then there is nothing to fit.
void OrderDetailScreen::_layOutPanel() {
    if (_panel) _scroll->fit();
}

// Opened as the only page (a restored or typed address) there is nothing below to return to; the
// orders list is where the order came from.
void OrderDetailScreen::_goBack() {
    Router &router = OrvoAppState::of(this).router();
    if (router.canPop())
        router.pop();
    else
        router.go(QStringLiteral("/orders"));
}

void OrderDetailScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    _layOutPanel();
}

QCoro::Task<> OrderDetailScreen::_loadOrder() {
    const qint64 id = _orderId;
    std::optional<OrderItem> order;
    try {
        // A throw leaves order empty and the steps after the catch still run, so the spinner gives
        // way after a failure too.
        order = co_await guarded(this, _api.getOrder(id));
    } catch (const std::exception &) {
        // Every failure (unknown order, refusal, network) reads as not found.
    }
    _state.order = order;
    _panelStale = true;
    _state.isLoading = false;
    render();
}

} // namespace orvo
