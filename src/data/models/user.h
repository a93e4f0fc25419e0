#pragma once

#include "data/models/json_value.h"

#include <QString>

#include <optional>

namespace orvo {

// The signed-in account as the server describes it.
struct UserProfile {
    qint64 id = 0;
    QString username;
    QString email;
    std::optional<QString> full_name;
    std::optional<QString> phone;
    double balance = 0;
    QString currency;
    std::optional<QString> language;
    std::optional<QString> timezone;
    bool is_active = false;
    bool two_factor_enabled = false;

    static UserProfile fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

// The reseller site's own settings; the server may leave out any of them.
struct SiteConfig {
    std::optional<QString> site_name;
    std::optional<QString> logo_url;
    std::optional<QString> support_email;
    std::optional<QString> support_telegram;
    std::optional<QString> support_whatsapp;
    std::optional<QString> currency;
    std::optional<QString> font_family;
    std::optional<QString> font_url;

    static SiteConfig fromJson(const JsonObject &object);
    JsonObject toJson() const;
};

} // namespace orvo
