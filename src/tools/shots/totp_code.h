#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvo::shots {

// The six-digit time-based one-time code of a Base32 secret at the given Unix time (30 s steps,
// HMAC-SHA1), or none when the secret is not valid Base32.
std::optional<QString> totpCode(const QString &base32Secret, qint64 unixSeconds);

} // namespace orvo::shots
