#include "screens/order_detail/order_detail_screen.h"
#include "widgets/widget_paint.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "screens/order_detail/order_detail_panel.h"
#include "screens/screen_support.h"
#include "widgets/spinner.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>

#include <exception>

namespace orvo {
namespace {

constexpr int kPanelMaxWidth = 780;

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
    , _titleBar(addTitleBar([this] { _goBack(); }))
    , _body(new QStackedLayout)
    , _spinner(new Spinner(32, 3))
    , _notFound(new QLabel)
    , _scroll(new QScrollArea) {
    _notFound->setTextFormat(Qt::PlainText);
    _notFound->setAlignment(Qt::AlignCenter);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _body->addWidget(centred(_spinner));
    _body->addWidget(centred(_notFound));
    _body->addWidget(_scroll);

    setBody(_body);

    const auto rebuild = [this] {
        _panelStale = true;
        render();
    };
    connect(&OrvoAppState::of(this), &OrvoAppState::stringsChanged, this, rebuild);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, rebuild);
    render();
    runDetached(_loadOrder());
}

QString OrderDetailScreen::notFoundText() const {
    return _body->currentWidget() == _notFound->parentWidget() ? _notFound->text() : QString();
}

void OrderDetailScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    paintPage(this);
    paintPage(_scroll->viewport());
    _titleBar->setTitle(app.t(QStringLiteral("user.order_detail"), QStringLiteral("Order Detail")));
    _titleBar->setBackLabel(app.t(QStringLiteral("common.back"), QStringLiteral("Back")));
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
    if (_panelStale) {
        _panelStale = false;
        _panel = new OrderDetailPanel(*_state.order);
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        // The panel grows up to its maximum width; what is left is shared by the two sides.
        row->addStretch(1);
        row->addWidget(_panel, 1000, Qt::AlignTop);
        row->addStretch(1);
        _scroll->setWidget(content);
        paintPage(content);
    }
    _layOutPanel();
    _body->setCurrentIndex(2);
}

void OrderDetailScreen::_layOutPanel() {
    if (!_panel) return;
    const Breakpoint breakpoint = Responsive::of(this);
    const int padding = Responsive::contentPadding(breakpoint);
    _scroll->widget()->layout()->setContentsMargins(padding, padding, padding, padding);
    _panel->setMaximumWidth(Responsive::isDesktop(breakpoint) ? kPanelMaxWidth : QWIDGETSIZE_MAX);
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
    QWidget::resizeEvent(event);
    _layOutPanel();
}

QCoro::Task<> OrderDetailScreen::_loadOrder() {
    QPointer<OrderDetailScreen> self(this);
    const qint64 id = _orderId;
    std::optional<OrderItem> order;
    try {
        order = co_await _api.getOrder(id);
    } catch (const std::exception &) {
        // Every failure (unknown order, refusal, network) reads as not found.
    }
    if (!self) co_return;
    _state.order = order;
    _panelStale = true;
    _state.isLoading = false;
    render();
}

} // namespace orvo
