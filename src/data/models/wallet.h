#pragma once

#include "data/models/json_tape.h"
#include "data/models/json_value.h"

#include <QString>

#include <optional>

namespace orvo {

// The wallet balance, with the number of decimal places the server wants money shown with.
struct BalanceResponse {
    double balance = 0;
    QString currency;
    // Cut toward zero from whatever number the server sent (2.9 gives 2).
    std::optional<int> decimal_places;

    static BalanceResponse fromJson(const JsonObject &object);
    // Leaves decimal_places out entirely when it is absent.
    JsonObject toJson() const;
};

// One movement of the wallet; amount is negative for money leaving it.
struct TransactionItem {
    qint64 id = 0;
    double amount = 0;
    QString currency;
    double balance_after = 0;
    QString transaction_type;
    std::optional<QString> description;
    std::optional<QString> created_at;

    // From a JsonObject or an object read in place (json::ObjectView).
    template <typename Object> static TransactionItem fromJson(const Object &object);
    JsonObject toJson() const;
};

// A payment gateway the user can deposit through.
struct GatewayItem {
    qint64 id = 0;
    QString name;
    QString display_name; // name when the server sent none
    QString slug;
    QString provider_type;
    double min_amount = 0;
    double max_amount = 0;
    std::optional<QString> display_icon;

    // The name to show: display_name unless the server sent it empty.
    QString label() const;

    static GatewayItem fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

// Body of a new deposit. The amount is always sent as a real, even when it is whole.
struct DepositInitRequest {
    qint64 gateway_id = 0;
    double amount = 0;

    JsonObject toJson() const;
};

// The server's answer to a new deposit: where and how to pay. Also what is kept locally while the
// deposit waits for payment.
struct DepositInitResponse {
    QString request_uid;
    std::optional<QString> payment_url;
    std::optional<double> amount_requested;
    std::optional<QString> currency_requested;
    // Provider-specific payment details, kept exactly as received.
    std::optional<JsonObject> provider_metadata;
    std::optional<QString> gateway_slug;
    std::optional<QString> status;

    static DepositInitResponse fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

// A deposit's state while it is being followed.
struct DepositStatusResponse {
    std::optional<QString> status;
    QString status_display;
    std::optional<double> amount_requested;
    std::optional<QString> currency_requested;
    std::optional<double> amount_credited;
    std::optional<QString> completed_at;
    bool is_terminal = false; // polling stops once this is true

    static DepositStatusResponse fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

} // namespace orvo
