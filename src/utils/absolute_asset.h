#pragma once

#include <QString>

#include <optional>

namespace orvo {

// A full address for an image the server names by a path of its own (a QR code), or none when
// there is nothing to load. Web addresses are kept as they are; other paths hang off the server's
// base address without its trailing slashes.
std::optional<QString> _absoluteAsset(const QString &path, const std::optional<QString> &baseUrl);

} // namespace orvo
