/*
 * Turns the server's JSON for the signed-in account and for the reseller site's settings into
 * plain structs, and writes them back as JSON. Reading goes key by key through the helpers of
 * json_fields.h, where the choice of a required or an optional helper decides how strict the
 * reader is about a key. The key strings are spelled out once for reading and once for writing, so
 * a change on one side must be made on the other too. No state is shared between calls.
 */
#include "data/models/user.h"

#include "data/models/json_fields.h"

namespace orvo {

using namespace fields;

UserProfile UserProfile::fromJson(const JsonObject &object) {
    UserProfile profile;
    profile.id = requiredInteger(object, "id");
    profile.username = requiredText(object, "username");
    profile.email = requiredText(object, "email");
    profile.full_name = optionalText(object, "full_name");
    profile.phone = optionalText(object, "phone");
    profile.balance = requiredNumber(object, "balance");
    profile.currency = requiredText(object, "currency");
    profile.language = optionalText(object, "language");
    profile.timezone = optionalText(object, "timezone");
    profile.is_active = requiredFlag(object, "is_active");
    // An absent flag counts as off, so the struct can't tell a server that said false from one
    // that said nothing.
    profile.two_factor_enabled = optionalFlag(object, "two_factor_enabled").value_or(false);
    return profile;
}

JsonObject UserProfile::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("username"), username);
    object.insert(QLatin1String("email"), email);
    // The key is inserted whether or not there is a value; orNull supplies what is written for an
    // empty optional.
    object.insert(QLatin1String("full_name"), orNull(full_name));
    object.insert(QLatin1String("phone"), orNull(phone));
    object.insert(QLatin1String("balance"), balance);
    object.insert(QLatin1String("currency"), currency);
    object.insert(QLatin1String("language"), orNull(language));
    object.insert(QLatin1String("timezone"), orNull(timezone));
    object.insert(QLatin1String("is_active"), is_active);
    object.insert(QLatin1String("two_factor_enabled"), two_factor_enabled);
    return object;
}

// Nothing here is read as required, so an object with none of these keys gives a config whose
// members are all empty.
SiteConfig SiteConfig::fromJson(const JsonObject &object) {
    SiteConfig config;
    config.site_name = optionalText(object, "site_name");
    config.logo_url = optionalText(object, "logo_url");
    config.support_email = optionalText(object, "support_email");
    config.support_telegram = optionalText(object, "support_telegram");
    config.support_whatsapp = optionalText(object, "support_whatsapp");
    config.currency = optionalText(object, "currency");
    config.font_family = optionalText(object, "font_family");
    config.font_url = optionalText(object, "font_url");
    return config;
}

// Writes all eight keys even for a config that holds no values.
JsonObject SiteConfig::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("site_name"), orNull(site_name));
    object.insert(QLatin1String("logo_url"), orNull(logo_url));
    object.insert(QLatin1String("support_email"), orNull(support_email));
    object.insert(QLatin1String("support_telegram"), orNull(support_telegram));
    object.insert(QLatin1String("support_whatsapp"), orNull(support_whatsapp));
    object.insert(QLatin1String("currency"), orNull(currency));
    object.insert(QLatin1String("font_family"), orNull(font_family));
    object.insert(QLatin1String("font_url"), orNull(font_url));
    return object;
}

} // namespace orvo
