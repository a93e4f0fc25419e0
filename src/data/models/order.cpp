/*
 * Carries orders, the body of a new order and the duplicate warning between structs and JSON
 * objects, member by member. Reading goes through the field helpers, which separate members that
 * must be present from those that may be missing. The order and the warning write every member
 * they have, with orNull for the optional ones; the create request instead leaves out what was not
 * given.
 */
#include "data/models/order.h"

#include "data/models/json_fields.h"

namespace orvo {

using namespace fields;

// An absent code and an empty one both count as no result.
bool OrderItem::hasResult() const {
    return code && !code->isEmpty();
}

// The body is visible only in this source file, so the explicit instantiations below supply the
// code other files link to. A further object type needs its own line there.
template <typename Object> OrderItem OrderItem::fromJson(const Object &object) {
    OrderItem order;
    order.id = requiredInteger(object, "id");
    // These fields are not optional in the struct, so a missing member becomes an empty string,
    // and toJson writes it back as a string.
    order.reference_id = optionalText(object, "reference_id").value_or(QString());
    order.service_name = optionalText(object, "service_name").value_or(QString());
    // Falls back to the value the struct was initialised with, "IMEI", so the default is kept in
    // one place.
    order.service_type = optionalText(object, "service_type").value_or(order.service_type);
    order.imei = optionalText(object, "imei");
    order.quantity = optionalInteger(object, "quantity");
    // A missing price reads as 0 and can't be told apart afterwards from a real price of 0. Only
    // id and status are demanded.
    order.price = optionalNumber(object, "price").value_or(0);
    order.currency = optionalText(object, "currency");
    order.status = requiredText(object, "status");
    order.code = optionalText(object, "code");
    order.comments = optionalText(object, "comments");
    order.created_at = optionalText(object, "created_at");
    order.completed_at = optionalText(object, "completed_at");
    return order;
}
template OrderItem OrderItem::fromJson(const JsonObject &);
template OrderItem OrderItem::fromJson(const json::ObjectView &);

JsonObject OrderItem::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("reference_id"), reference_id);
    object.insert(QLatin1String("service_name"), service_name);
    object.insert(QLatin1String("service_type"), service_type);
    object.insert(QLatin1String("imei"), orNull(imei));
    object.insert(QLatin1String("quantity"), orNull(quantity));
    object.insert(QLatin1String("price"), price);
    object.insert(QLatin1String("currency"), orNull(currency));
    object.insert(QLatin1String("status"), status);
    object.insert(QLatin1String("code"), orNull(code));
    object.insert(QLatin1String("comments"), orNull(comments));
    object.insert(QLatin1String("created_at"), orNull(created_at));
    object.insert(QLatin1String("completed_at"), orNull(completed_at));
    return object;
}

JsonObject CreateOrderRequest::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("service_id"), service_id);
    object.insert(QLatin1String("quantity"), quantity);
    object.insert(QLatin1String("force_duplicate"), force_duplicate);
    // An empty imei is still sent: it is what the user typed.
    if (imei) object.insert(QLatin1String("imei"), *imei);
    // An absent map and an empty one are treated alike: no custom_data member is sent.
    if (custom_data && !custom_data->isEmpty()) {
        JsonObject values;
        // QMap iterates in key order, so the members are sent sorted by name, not in the order
        // they were filled in.
        for (auto it = custom_data->cbegin(); it != custom_data->cend(); ++it)
            values.insert(it.key(), it.value());
        object.insert(QLatin1String("custom_data"), values);
    }
    return object;
}

DuplicateOrderWarning DuplicateOrderWarning::fromJson(const JsonObject &object) {
    DuplicateOrderWarning warning;
    // The one member that must be there; the rest is detail and stays unset when missing.
    warning.duplicate_detected = requiredFlag(object, "duplicate_detected");
    warning.message = optionalText(object, "message");
    warning.existing_order_id = optionalInteger(object, "existing_order_id");
    warning.existing_order_ref = optionalText(object, "existing_order_ref");
    warning.existing_order_status = optionalText(object, "existing_order_status");
    return warning;
}

JsonObject DuplicateOrderWarning::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("duplicate_detected"), duplicate_detected);
    object.insert(QLatin1String("message"), orNull(message));
    object.insert(QLatin1String("existing_order_id"), orNull(existing_order_id));
    object.insert(QLatin1String("existing_order_ref"), orNull(existing_order_ref));
    object.insert(QLatin1String("existing_order_status"), orNull(existing_order_status));
    return object;
}

} // namespace orvo
