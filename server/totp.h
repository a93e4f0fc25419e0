#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvo::sim {

// RFC 4648 Base32 (upper case, no padding), the form authenticator apps take secrets in.
QString base32Encode(const QByteArray &bytes);
std::optional<QByteArray> base32Decode(const QString &text);

// RFC 6238 time-based one-time password with HMAC-SHA1 and 30-second steps.
QString totpCode(const QByteArray &secret, qint64 unixTime, int digits = 6);

// Accepts the code of the current step and of one step either side, for clock drift.
bool totpMatches(const QByteArray &secret, const QString &code, qint64 unixTime);

} // namespace orvo::sim
