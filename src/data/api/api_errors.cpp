/*
 * Turns a failed call into one short translated text. The checks run from the most specific to the
 * most general: the caller's override, a missing status, 401, 403, then the rest.
 */
#include "data/api/api_errors.h"

#include "data/api/api_exception.h"

namespace orvo {

QString errorMessageFor(const ApiException &exception, const TranslateFn &t,
                        const std::optional<QHash<int, QString>> &overrides) {
    const std::optional<int> status = exception.statusCode;
    if (overrides && status && overrides->contains(*status)) return overrides->value(*status);
    if (!status)
        return t(QStringLiteral("mobile.connection_failed"), QStringLiteral("Connection error"));
    if (*status == 401)
        return t(QStringLiteral("auth.error_credentials"), QStringLiteral("Incorrect credentials"));
    if (*status == 403)
        return t(QStringLiteral("mobile.account_disabled"),
                 QStringLiteral("Account disabled or not allowed"));
    const QString serverError =
        t(QStringLiteral("mobile.server_error"), QStringLiteral("Server error"));
    // Only statuses below 500 show their number: with the fallback text, 422 gives "Server error
    // (422)" and 503 just "Server error".
    if (*status < 500) return serverError + QStringLiteral(" (%1)").arg(*status);
    return serverError;
}

} // namespace orvo
