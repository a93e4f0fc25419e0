/*
 * Carries service groups, services and their nested input settings between structs and JSON
 * objects. A service is read in one pass that calls the readers of its IMEI settings and custom
 * fields for the nested objects, so all three are templates over the same object type and work on
 * stored and in-place objects alike. Missing optional members stay unset or take a default, and
 * toJson writes every member either way.
 */
#include "data/models/service.h"

#include "data/models/json_fields.h"

namespace orvo {

using namespace fields;

// Not a template, unlike the other readers here: groups are read from a JsonObject only.
ServiceGroup ServiceGroup::fromJson(const JsonObject &object) {
    ServiceGroup group;
    group.id = requiredInteger(object, "id");
    group.name = requiredText(object, "name");
    // Keeps the struct's own initial value when the member is missing.
    group.service_type = optionalText(object, "service_type").value_or(group.service_type);
    group.description = optionalText(object, "description");
    group.logo_url = optionalText(object, "logo_url");
    return group;
}

JsonObject ServiceGroup::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("service_type"), service_type);
    object.insert(QLatin1String("description"), orNull(description));
    object.insert(QLatin1String("logo_url"), orNull(logo_url));
    return object;
}

// Requires nothing: an empty object gives a config with all its fields unset.
template <typename Object> ImeiConfig ImeiConfig::fromJson(const Object &object) {
    ImeiConfig config;
    config.custom_name = optionalText(object, "custom_name");
    config.custom_info = optionalText(object, "custom_info");
    config.min_length = optionalInteger(object, "min_length");
    config.max_length = optionalInteger(object, "max_length");
    // Left optional with no default, so "not stated" remains distinct from false.
    config.is_alphanumeric = optionalFlag(object, "is_alphanumeric");
    config.allow_custom = optionalFlag(object, "allow_custom");
    return config;
}
// The template's body is visible only in this source file; these two lines make it available to
// callers elsewhere, such as code reading an object of a tape.
template ImeiConfig ImeiConfig::fromJson(const JsonObject &);
template ImeiConfig ImeiConfig::fromJson(const json::ObjectView &);

JsonObject ImeiConfig::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("custom_name"), orNull(custom_name));
    object.insert(QLatin1String("custom_info"), orNull(custom_info));
    object.insert(QLatin1String("min_length"), orNull(min_length));
    object.insert(QLatin1String("max_length"), orNull(max_length));
    object.insert(QLatin1String("is_alphanumeric"), orNull(is_alphanumeric));
    object.insert(QLatin1String("allow_custom"), orNull(allow_custom));
    return object;
}

// Only the name is demanded. The type, options and required flag stay unset when missing, leaving
// their interpretation to the code that uses the field.
template <typename Object> CustomField CustomField::fromJson(const Object &object) {
    CustomField field;
    field.name = requiredText(object, "name");
    field.field_type = optionalText(object, "field_type");
    field.description = optionalText(object, "description");
    field.options = optionalTextList(object, "options");
    field.required = optionalFlag(object, "required");
    return field;
}
template CustomField CustomField::fromJson(const JsonObject &);
template CustomField CustomField::fromJson(const json::ObjectView &);

JsonObject CustomField::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("field_type"), orNull(field_type));
    object.insert(QLatin1String("description"), orNull(description));
    object.insert(QLatin1String("options"), orNull(options));
    object.insert(QLatin1String("required"), orNull(required));
    return object;
}

// A service needs id, name and price. An order, by contrast, reads a missing price as 0.
template <typename Object> ServiceItem ServiceItem::fromJson(const Object &object) {
    ServiceItem item;
    item.id = requiredInteger(object, "id");
    item.name = requiredText(object, "name");
    item.description = optionalText(object, "description");
    item.service_type = optionalText(object, "service_type");
    item.price = requiredNumber(object, "price");
    item.currency = optionalText(object, "currency");
    item.currency_symbol = optionalText(object, "currency_symbol");
    item.delivery_time = optionalText(object, "delivery_time");
    item.group_name = optionalText(object, "group_name");
    item.group_id = optionalInteger(object, "group_id");
    // Unlike the flags of ImeiConfig, these two collapse a missing member into false.
    item.is_server = optionalFlag(object, "is_server").value_or(false);
    item.allow_quantity = optionalFlag(object, "allow_quantity").value_or(false);
    // item still holds its initial quantities here, so a missing limit leaves the struct's default
    // in place.
    item.min_quantity = optionalInteger(object, "min_quantity").value_or(item.min_quantity);
    item.max_quantity = optionalInteger(object, "max_quantity").value_or(item.max_quantity);
    // The nested object has the same type as the outer one, so an in-place read stays in place.
    // Without the member, imei_config remains unset.
    if (const auto config = optionalObject(object, "imei_config"))
        item.imei_config = ImeiConfig::fromJson(*config);
    if (const auto fieldObjects = optionalObjectList(object, "custom_fields")) {
        // Gathered in a local list and assigned whole. When the helper returns an empty list,
        // custom_fields is set but empty, which differs from the unset state it has when the
        // member is missing.
        QList<CustomField> fieldList;
        // Each field must have a name, so a single nameless one fails the whole service.
        for (const Object &fieldObject : *fieldObjects)
            fieldList.append(CustomField::fromJson(fieldObject));
        item.custom_fields = fieldList;
    }
    item.image_url = optionalText(object, "image_url");
    item.group_logo_url = optionalText(object, "group_logo_url");
    return item;
}
template ServiceItem ServiceItem::fromJson(const JsonObject &);
template ServiceItem ServiceItem::fromJson(const json::ObjectView &);

// Not an exact copy of what was read: members that took a default, such as is_server or
// min_quantity, are written with that value even if the reply left them out.
JsonObject ServiceItem::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("description"), orNull(description));
    object.insert(QLatin1String("service_type"), orNull(service_type));
    object.insert(QLatin1String("price"), price);
    object.insert(QLatin1String("currency"), orNull(currency));
    object.insert(QLatin1String("currency_symbol"), orNull(currency_symbol));
    object.insert(QLatin1String("delivery_time"), orNull(delivery_time));
    object.insert(QLatin1String("group_name"), orNull(group_name));
    object.insert(QLatin1String("group_id"), orNull(group_id));
    object.insert(QLatin1String("is_server"), is_server);
    object.insert(QLatin1String("allow_quantity"), allow_quantity);
    object.insert(QLatin1String("min_quantity"), min_quantity);
    object.insert(QLatin1String("max_quantity"), max_quantity);
    // Inserted even when unset, so the member names are the same for every service.
    object.insert(QLatin1String("imei_config"), orNull(imei_config));
    object.insert(QLatin1String("custom_fields"), orNull(custom_fields));
    object.insert(QLatin1String("image_url"), orNull(image_url));
    object.insert(QLatin1String("group_logo_url"), orNull(group_logo_url));
    return object;
}

} // namespace orvo
