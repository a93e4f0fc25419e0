#pragma once

#include "data/models/order.h"
#include "widgets/status_badge.h"

#include "widgets/terminal/kit_widget.h"

#include <QWidget>

#include <functional>

class QMenu;

namespace orvo {

// "Recent orders" at the left, a small "next" link with an arrow at the right.
class RecentOrdersHeader : public QWidget {
    Q_OBJECT

public:
    RecentOrdersHeader(const QString &title, const QString &link, std::function<void()> onLink,
                       QWidget *parent = nullptr);

    QWidget *link() const { return _link; }

private:
    QWidget *_link;
};

// One recent order: reference and status, service name, date, and the price at the right. As a
// plain row (inside the shared card of the wide layout) it highlights while pressed and opens
// the order itself; otherwise the card around it does. A tap opens the order, so its texts are
// copied from a context menu instead of by selection.
class OrderRow : public KitWidget {
    Q_OBJECT

public:
    OrderRow(const OrderItem &order, const Translate &translate, bool plain,
             std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // The price as shown: the order's currency (none when absent), a blank, the amount.
    static QString priceText(const OrderItem &order);
    qint64 orderId() const { return _orderId; }
    // The menu copying the reference or the amount, at a global position; it deletes itself once
    // closed. The narrow list's card, which holds the keyboard focus, opens it for its row too.
    QMenu *openCopyMenu(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    qint64 _orderId;
    QString _reference;
    QString _amount;
    QString _copyReference;
    QString _copyAmount;
    bool _plain;
    std::function<void()> _onTap;
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace orvo
