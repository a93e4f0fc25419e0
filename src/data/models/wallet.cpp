/*
 * Converts the wallet's messages between JSON and structs: the balance, its movements, the payment
 * gateways, and a deposit from its request to its followed status. Reading uses the helpers of
 * json_fields.h, and the defaults for missing keys are set here, at the point of reading, with
 * value_or. Most optional members are written through orNull, so their key stays in the object;
 * decimal_places is the exception. The functions keep no state, but a reader and its writer depend
 * on each other through identical key strings.
 */
#include "data/models/wallet.h"

#include "data/models/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {

using namespace fields;

namespace {

// A huge or negative count is brought into int range before the cast, which would otherwise be
// undefined; the session store clamps it to the usable places afterwards.
int truncatedPlaces(double places) {
    // Both limits of int are exact as doubles, so the clamp can't round past the range. 2.9
    // becomes 2, -2.9 becomes -2, and 1e12 becomes 2147483647.
    const double cut = std::clamp(std::trunc(places), double(std::numeric_limits<int>::min()),
                                  double(std::numeric_limits<int>::max()));
    return int(cut);
}

} // namespace

BalanceResponse BalanceResponse::fromJson(const JsonObject &object) {
    BalanceResponse response;
    response.balance = requiredNumber(object, "balance");
    response.currency = requiredText(object, "currency");
    // Read as a general number, not as an integer, so that a fractional value reaches the
    // truncation. Without a value the optional stays empty, which is different from a server that
    // asked for 0 places.
    if (const auto places = optionalNumber(object, "decimal_places"))
        response.decimal_places = truncatedPlaces(*places);
    return response;
}

JsonObject BalanceResponse::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("balance"), balance);
    object.insert(QLatin1String("currency"), currency);
    // No orNull here: the key exists only when there is a value, so an object written without it
    // takes the empty branch again when it is read.
    if (decimal_places) object.insert(QLatin1String("decimal_places"), *decimal_places);
    return object;
}

// One body serves both sources, so the field helpers must accept either object type.
template <typename Object> TransactionItem TransactionItem::fromJson(const Object &object) {
    TransactionItem item;
    item.id = requiredInteger(object, "id");
    item.amount = requiredNumber(object, "amount");
    item.currency = requiredText(object, "currency");
    item.balance_after = requiredNumber(object, "balance_after");
    item.transaction_type = requiredText(object, "transaction_type");
    item.description = optionalText(object, "description");
    item.created_at = optionalText(object, "created_at");
    return item;
}
// The template's body is visible only in this file, so other files link against these two
// instantiations. A call with a further object type would compile elsewhere but fail to link until
// a line for it is added here.
template TransactionItem TransactionItem::fromJson(const JsonObject &);
template TransactionItem TransactionItem::fromJson(const json::ObjectView &);

JsonObject TransactionItem::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("amount"), amount);
    object.insert(QLatin1String("currency"), currency);
    object.insert(QLatin1String("balance_after"), balance_after);
    object.insert(QLatin1String("transaction_type"), transaction_type);
    object.insert(QLatin1String("description"), orNull(description));
    object.insert(QLatin1String("created_at"), orNull(created_at));
    return object;
}

// Covers a display name that was sent but empty; fromJson already covers one that was not sent.
// With name "card" and display_name "" the label is "card".
QString GatewayItem::label() const {
    return display_name.isEmpty() ? name : display_name;
}

GatewayItem GatewayItem::fromJson(const JsonObject &object) {
    GatewayItem gateway;
    gateway.id = requiredInteger(object, "id");
    gateway.name = requiredText(object, "name");
    // The name must be read before this line, because it is the default for a missing display
    // name.
    gateway.display_name = optionalText(object, "display_name").value_or(gateway.name);
    gateway.slug = optionalText(object, "slug").value_or(QString());
    gateway.provider_type = optionalText(object, "provider_type").value_or(QString());
    // A missing limit becomes 0, so from here on it looks the same as a limit the server sent as
    // 0.
    gateway.min_amount = optionalNumber(object, "min_amount").value_or(0);
    gateway.max_amount = optionalNumber(object, "max_amount").value_or(0);
    gateway.display_icon = optionalText(object, "display_icon");
    return gateway;
}

// Writes the resolved display name: a gateway that arrived without one is written with its name
// under both keys.
JsonObject GatewayItem::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("display_name"), display_name);
    object.insert(QLatin1String("slug"), slug);
    object.insert(QLatin1String("provider_type"), provider_type);
    object.insert(QLatin1String("min_amount"), min_amount);
    object.insert(QLatin1String("max_amount"), max_amount);
    object.insert(QLatin1String("display_icon"), orNull(display_icon));
    return object;
}

JsonObject DepositInitRequest::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("gateway_id"), gateway_id);
    object.insert(QLatin1String("amount"), amount);
    return object;
}

// No key is read as required, so even an answer with none of them gives a response, with an empty
// request_uid and the other members absent. Callers have to check for the parts they need.
DepositInitResponse DepositInitResponse::fromJson(const JsonObject &object) {
    DepositInitResponse response;
    response.request_uid = optionalText(object, "request_uid").value_or(QString());
    response.payment_url = optionalText(object, "payment_url");
    response.amount_requested = optionalNumber(object, "amount_requested");
    response.currency_requested = optionalText(object, "currency_requested");
    response.provider_metadata = optionalObject(object, "provider_metadata");
    response.gateway_slug = optionalText(object, "gateway_slug");
    response.status = optionalText(object, "status");
    return response;
}

// A waiting deposit is kept in this form, so a member left out here would be lost once the deposit
// is read back. A missing request_uid comes out as an empty string, not through orNull.
JsonObject DepositInitResponse::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("request_uid"), request_uid);
    object.insert(QLatin1String("payment_url"), orNull(payment_url));
    object.insert(QLatin1String("amount_requested"), orNull(amount_requested));
    object.insert(QLatin1String("currency_requested"), orNull(currency_requested));
    object.insert(QLatin1String("provider_metadata"), orNull(provider_metadata));
    object.insert(QLatin1String("gateway_slug"), orNull(gateway_slug));
    object.insert(QLatin1String("status"), orNull(status));
    return object;
}

DepositStatusResponse DepositStatusResponse::fromJson(const JsonObject &object) {
    DepositStatusResponse response;
    response.status = optionalText(object, "status");
    response.status_display = optionalText(object, "status_display").value_or(QString());
    response.amount_requested = optionalNumber(object, "amount_requested");
    response.currency_requested = optionalText(object, "currency_requested");
    response.amount_credited = optionalNumber(object, "amount_credited");
    response.completed_at = optionalText(object, "completed_at");
    // A status without this flag counts as not finished, so a missing key can't end the polling
    // early.
    response.is_terminal = optionalFlag(object, "is_terminal").value_or(false);
    return response;
}

JsonObject DepositStatusResponse::toJson() const {
    JsonObject object;
    object.insert(QLatin1String("status"), orNull(status));
    // status_display is plain text and is written as an empty string when the server sent none,
    // while status keeps the difference between absent and empty.
    object.insert(QLatin1String("status_display"), status_display);
    object.insert(QLatin1String("amount_requested"), orNull(amount_requested));
    object.insert(QLatin1String("currency_requested"), orNull(currency_requested));
    object.insert(QLatin1String("amount_credited"), orNull(amount_credited));
    object.insert(QLatin1String("completed_at"), orNull(completed_at));
    object.insert(QLatin1String("is_terminal"), is_terminal);
    return object;
}

} // namespace orvo
