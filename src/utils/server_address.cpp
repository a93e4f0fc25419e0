/*
 * Names a server by the host in its address.
 */
#include "utils/server_address.h"

#include <QUrl>

namespace orvo {

std::optional<QString> serverHost(const std::optional<QString> &baseUrl) {
    if (!baseUrl || baseUrl->isEmpty()) return std::nullopt;
    // "myserver" without a scheme parses as a path, has no host and is returned whole.
    const QUrl url(*baseUrl, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) return url.host();
    return *baseUrl;
}

} // namespace orvo
