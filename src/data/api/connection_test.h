#pragma once

#include "data/api/api_errors.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvo {

class ApiClient;
class ApiService;

// What a connection test ended with: the server's name on success, else the text for the field.
struct ConnectionResult {
    bool ok = false;
    QString siteName;
    QString error;
};

// The address a typed text stands for: trimmed, with "https://" in front unless it already begins
// with "http". No value when nothing was typed.
std::optional<QString> setupAddressFrom(const QString &typed);

// Only web addresses with a host are ever tried; anything else would send the token to a place
// the user never meant.
bool isWebAddress(const QString &address);

// "Connection error: " and the first 60 characters of what went wrong.
QString unexpectedFailureText(const QString &description, const TranslateFn &t);

// Points the shared client at the typed address, proves it answers the client API and stores it.
// The client keeps the address it tried whatever the outcome; the store only a working one.
QCoro::Task<ConnectionResult> testConnection(ApiClient *client, ApiService *api, QString typed,
                                             TranslateFn t);

} // namespace orvo
