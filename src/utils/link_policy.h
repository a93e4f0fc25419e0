#pragma once

#include <QUrl>

namespace orvo {

// Addresses the client hands to the system from server-supplied text or support contacts: web
// pages and mail only. Anything else (javascript:, file:, custom handlers) could run or open
// something on the user's machine that the server chose.
bool isOpenableLink(const QUrl &url);

// The same rule for web pages alone (checkout pages, QR images).
bool isWebAddress(const QUrl &url);

} // namespace orvo
