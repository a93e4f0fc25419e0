#pragma once

#include "data/models/json_tape.h"
#include "data/models/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// A group of the catalogue.
struct ServiceGroup {
    qint64 id = 0;
    QString name;
    QString service_type = QStringLiteral("IMEI");
    std::optional<QString> description;
    std::optional<QString> logo_url;

    static ServiceGroup fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

// The rules of a service's main input. The server may leave out any of them.
struct ImeiConfig {
    std::optional<QString> custom_name;
    std::optional<QString> custom_info;
    std::optional<qint64> min_length;
    std::optional<qint64> max_length;
    std::optional<bool> is_alphanumeric;
    std::optional<bool> allow_custom;

    // From a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static ImeiConfig fromJson(const Object &object);
    JsonObject toJson() const;
};

// An extra input of the order form; its name is also its key in the order's custom data.
struct CustomField {
    QString name;
    std::optional<QString> field_type;
    std::optional<QString> description;
    std::optional<QStringList> options;
    std::optional<bool> required;

    // From a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static CustomField fromJson(const Object &object);
    JsonObject toJson() const;
};

// A service that can be ordered. Unlike a group or an order, it has no default service type.
struct ServiceItem {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<QString> service_type;
    double price = 0;
    std::optional<QString> currency;
    std::optional<QString> currency_symbol;
    std::optional<QString> delivery_time;
    std::optional<QString> group_name;
    std::optional<qint64> group_id;
    bool is_server = false;
    bool allow_quantity = false;
    qint64 min_quantity = 1;
    qint64 max_quantity = 100;
    std::optional<ImeiConfig> imei_config;
    // Absent and empty differ: absent means the server sent no list at all.
    std::optional<QList<CustomField>> custom_fields;
    std::optional<QString> image_url;
    std::optional<QString> group_logo_url;

    // From a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static ServiceItem fromJson(const Object &object);
    JsonObject toJson() const;
};

} // namespace orvo
