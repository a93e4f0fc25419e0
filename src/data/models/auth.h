#pragma once

#include "data/models/json_value.h"

#include <QString>

#include <optional>

namespace orvo {

// Body of the sign-in request.
struct LoginRequest {
    QString username;
    QString password;

    JsonObject toJson() const;
};

// Body of the second-factor request.
struct TwoFactorVerifyRequest {
    QString temp_token;
    QString code;

    JsonObject toJson() const;
};

// Reply of sign-in and of the second-factor check. Every member may be missing.
struct LoginResponse {
    QString token;
    QString username;
    QString email;
    double balance = 0;
    QString currency = QStringLiteral("USD");
    bool is_active = true;
    std::optional<bool> requires_2fa;
    std::optional<QString> temp_token;

    static LoginResponse fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

} // namespace orvo
