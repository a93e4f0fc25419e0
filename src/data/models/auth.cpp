/*
 * Maps the sign-in records to and from JSON objects. The requests only write themselves, while the
 * response goes both ways and reads through the shared member rules: a missing or null member
 * still yields a usable record, but one of the wrong type ends the read with an exception.
 */
#include "data/models/auth.h"

#include "data/models/json_fields.h"

namespace orvo {

using namespace fields;

JsonObject LoginRequest::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("username"), username);
    object.insert(QLatin1String("password"), password);
    return object;
}

JsonObject TwoFactorVerifyRequest::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("temp_token"), temp_token);
    object.insert(QLatin1String("code"), code);
    return object;
}

LoginResponse LoginResponse::fromJson(const JsonObject &object) {
    LoginResponse response;
    response.token = optionalText(object, "token").value_or(QString());
    response.username = optionalText(object, "username").value_or(QString());
    response.email = optionalText(object, "email").value_or(QString());
    response.balance = optionalNumber(object, "balance").value_or(0);
    // The fallback is the member's own initialiser, so the default currency is set in one place:
    // without the member, USD from the declaration remains.
    response.currency = optionalText(object, "currency").value_or(response.currency);
    response.is_active = optionalFlag(object, "is_active").value_or(true);
    response.requires_2fa = optionalFlag(object, "requires_2fa");
    response.temp_token = optionalText(object, "temp_token");
    return response;
}

JsonObject LoginResponse::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("token"), token);
    object.insert(QLatin1String("username"), username);
    object.insert(QLatin1String("email"), email);
    object.insert(QLatin1String("balance"), balance);
    object.insert(QLatin1String("currency"), currency);
    object.insert(QLatin1String("is_active"), is_active);
    // An unset flag is written as null, which fromJson reads back as unset, so unset and false
    // stay distinct.
    object.insert(QLatin1String("requires_2fa"), orNull(requires_2fa));
    object.insert(QLatin1String("temp_token"), orNull(temp_token));
    return object;
}

} // namespace orvo
