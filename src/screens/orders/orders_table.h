#pragma once

#include "data/models/order.h"
#include "widgets/status_badge.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace orvo {

// The wide list of orders: a header row and one row per order in six weighted columns
// (reference, service, IMEI, status, date, price). Every cell is one line cut with "…"; a click
// on a row opens that order, a drag over its text selects it. A row whose result is unseen has a
// dot before its reference.
class OrdersTable : public QWidget {
    Q_OBJECT

public:
    OrdersTable(const QList<OrderItem> &orders, const Translate &translate,
                std::function<void(qint64)> onOpen, QWidget *parent = nullptr);

    int rowCount() const { return _rows.size(); }
    QWidget *row(int index) const { return _rows.at(index); }
    // Marks the rows whose result is unseen, and only those.
    void showUnseen(const std::function<bool(qint64)> &isUnseen);

private:
    QList<QWidget *> _rows;
    QList<qint64> _ids;
};

} // namespace orvo
