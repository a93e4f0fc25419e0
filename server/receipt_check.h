#pragma once

#include <QByteArray>

namespace orvo::sim {

// The image type of a receipt judged by its first bytes (PNG, JPEG, GIF, WebP), or an empty
// text when the bytes are no image, whatever name or type the upload claimed.
QByteArray sniffImageType(const QByteArray &data);

} // namespace orvo::sim
