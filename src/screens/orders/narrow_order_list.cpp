/*
 * Makes order cards in step with the scrolling. A scroll or a resize of the viewport leads to
 * fillVisible(), which has _buildNext() add cards until their summed size hints reach the visible
 * part plus a margin. _built is the index of the next order, and cards are added in order and
 * kept, so _cards and _orders match by index. The scroll area must exist at construction; if it is
 * destroyed later, the QPointer turns null and filling stops.
 */
#include "screens/orders/narrow_order_list.h"

#include "screens/orders/order_card_mobile.h"
#include "screens/orders/orders_style.h"
#include "widgets/animated_list_item.h"
#include "widgets/pagination_controls.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvo {
namespace {

// How far below the visible part cards are made ahead of the scrolling.
constexpr int kAhead = 240;

} // namespace

NarrowOrderList::NarrowOrderList(QList<OrderItem> orders, Paging paging, Translate translate,
                                 std::function<void(qint64)> onOpen, QScrollArea *scroll)
    : _orders(std::move(orders))
    , _paging(std::move(paging))
    , _translate(std::move(translate))
    , _onOpen(std::move(onOpen))
    , _scroll(scroll)
    , _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(kOrderCard.listGap);
    // The stretch must be there before the first card, because _buildNext() inserts in front of
    // the last item.
    _column->addStretch(1);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &NarrowOrderList::fillVisible);
    scroll->viewport()->installEventFilter(this);
    fillVisible();
}

bool NarrowOrderList::eventFilter(QObject *watched, QEvent *event) {
    if (_scroll && watched == _scroll->viewport() && event->type() == QEvent::Resize) fillVisible();
    return false;
}

void NarrowOrderList::fillVisible() {
    if (!_scroll) return;
    const int viewport = _scroll->viewport()->height();
    // With the bar at 0 and a viewport of 600, wanted is 0 + 600 + 240 = 840; if each entry adds
    // 120, building stops after seven, since 840 is no longer below 840.
    const int wanted = _scroll->verticalScrollBar()->value() + qMax(viewport, 1) + kAhead;
    while (_built < _orders.size() && _builtHeight < wanted)
        _buildNext();
}

// The predicate is stored for the cards made later, so whatever it captures must stay valid after
// this call.
void NarrowOrderList::showUnseen(std::function<bool(qint64)> isUnseen) {
    _isUnseen = std::move(isUnseen);
    for (int i = 0; i < _cards.size(); ++i)
        _cards.at(i)->setUnseen(_isUnseen(_orders.at(i).id));
}

void NarrowOrderList::_buildNext() {
    const int index = _built++;
    const qint64 id = _orders.at(index).id;
    const auto onOpen = _onOpen;
    auto *card = new OrderCardMobile(_orders.at(index), _translate, [onOpen, id] { onOpen(id); });
    card->setUnseen(_isUnseen(id));
    _cards.append(card);
    auto *entry = new AnimatedListItem(index, card);
    // Before the stretch that keeps short lists at the top.
    _column->insertWidget(_column->count() - 1, entry);
    _builtHeight += entry->sizeHint().height() + kOrderCard.listGap;
    // _built reaches the size once, with the last card, so the controls are added once. An empty
    // list never gets here and has no controls, whatever the total.
    if (_built == _orders.size() && _paging.total > 1) {
        auto *pages =
            new PaginationControls(_paging.current, _paging.total, _paging.onPageChanged, true);
        _column->insertWidget(_column->count() - 1, new AnimatedListItem(_built, pages));
    }
}

} // namespace orvo
