#pragma once

#include "data/models/json_tape.h"
#include "data/models/json_value.h"

#include <QMap>
#include <QString>

#include <optional>

namespace orvo {

// An order as the server reports it.
struct OrderItem {
    qint64 id = 0;
    QString reference_id;
    QString service_name;
    QString service_type = QStringLiteral("IMEI");
    std::optional<QString> imei;
    std::optional<qint64> quantity;
    double price = 0;
    std::optional<QString> currency;
    QString status;
    std::optional<QString> code;
    std::optional<QString> comments;
    std::optional<QString> created_at;
    std::optional<QString> completed_at;

    // Whether the panel has delivered a result (an unlock code, for instance).
    bool hasResult() const;

    // From a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static OrderItem fromJson(const Object &object);
    JsonObject toJson() const;
};

// Body of a new order. Only what was given is sent: no imei member for services without a main
// input, no custom_data when no additional field was touched.
struct CreateOrderRequest {
    qint64 service_id = 0;
    std::optional<QString> imei;
    qint64 quantity = 1;
    std::optional<QMap<QString, QString>> custom_data;
    bool force_duplicate = false;

    JsonObject toJson() const;
};

// What the server says when a similar order is still pending.
struct DuplicateOrderWarning {
    bool duplicate_detected = false;
    std::optional<QString> message;
    std::optional<qint64> existing_order_id;
    std::optional<QString> existing_order_ref;
    std::optional<QString> existing_order_status;

    static DuplicateOrderWarning fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

} // namespace orvo
