#pragma once

#include "data/models/order.h"
#include "widgets/status_badge.h"

#include <QWidget>

#include <functional>

namespace orvo {

// One order in the narrow list, on a pressable card that opens it: reference, status and amount;
// type and service; IMEI and date; and the result's preview once there is one. A dot before the
// reference marks a result the user has not opened yet.
class OrderCardMobile : public QWidget {
    Q_OBJECT

public:
    OrderCardMobile(const OrderItem &order, const Translate &translate,
                    std::function<void()> onOpen, QWidget *parent = nullptr);

    void setUnseen(bool unseen);

private:
    QWidget *_dot;
};

} // namespace orvo
