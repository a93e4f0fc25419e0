#pragma once

#include <QByteArray>
#include <QString>

namespace orvo::sim {

// Bytes from the operating system's random source, for salts, tokens and deposit ids.
QByteArray randomBytes(int count);

// A bearer or one-time token: 32 random bytes as URL-safe Base64 without padding.
QString newToken();

// What the database keeps instead of a token, so a copied database grants no sessions.
QByteArray tokenDigest(const QString &token);

} // namespace orvo::sim
