#pragma once

#include "data/models/order.h"
#include "widgets/status_badge.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace orvo {

class OrderCardMobile;

// The narrow list of order cards inside a scroll area, each card made only when the scrolling
// brings it near the visible part; after the last card, the compact page controls when there is
// more than one page. Cards of unseen results carry a dot, those made later too.
class NarrowOrderList : public QWidget {
    Q_OBJECT

public:
    struct Paging {
        int current = 1;
        int total = 1;
        std::function<void(int)> onPageChanged;
    };

    NarrowOrderList(QList<OrderItem> orders, Paging paging, Translate translate,
                    std::function<void(qint64)> onOpen, QScrollArea *scroll);

    int builtCount() const { return _built; }
    // Makes the cards that the visible part (and a little below it) needs.
    void fillVisible();
    // Marks the cards whose result is unseen, and only those.
    void showUnseen(std::function<bool(qint64)> isUnseen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildNext();

    QList<OrderItem> _orders;
    Paging _paging;
    Translate _translate;
    std::function<void(qint64)> _onOpen;
    std::function<bool(qint64)> _isUnseen = [](qint64) { return false; };
    QList<OrderCardMobile *> _cards;
    QPointer<QScrollArea> _scroll;
    QVBoxLayout *_column;
    int _built = 0;
    int _builtHeight = 0;
};

} // namespace orvo
