#pragma once

#include <QString>

#include <optional>

namespace orvo {

// The host of a server's base URL, the whole text when it has none, or none at all: how the
// side bar, sign-in and profile name the server the user is connected to.
std::optional<QString> serverHost(const std::optional<QString> &baseUrl);

} // namespace orvo
