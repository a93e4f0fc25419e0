#pragma once

#include "data/models/order.h"
#include "utils/translate_fn.h"

#include <QList>
#include <QString>

namespace orvo {

// The desktop notification for the orders one check found ended, and where clicking it leads.
struct WatchNotice {
    static constexpr int kMaxBodyLength = 120;
    static constexpr int kMaxListed = 5;

    QString title;
    QString body;
    QString location;

    // One order: its status and reference, then its service and, when completed, the first line
    // of its result. Several: one notice listing a few of them, leading to the orders list.
    static WatchNotice forEnded(const QList<OrderItem> &ended, const TranslateFn &t);
};

// The first non-empty line of an order's result as plain text.
QString firstResultLine(const QString &html);

} // namespace orvo
