/*
 * Draws random bytes, encodes them as tokens and hashes tokens with SHA-256.
 */
#include "random_token.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace orvo::sim {

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    for (auto &byte : bytes)
        byte = static_cast<char>(generator->bounded(256));
    return bytes;
}

QString newToken() {
    return QString::fromLatin1(
        randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Unsalted on purpose of lookup: the same token gives the same digest, so a row can be found by
// equality.
QByteArray tokenDigest(const QString &token) {
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace orvo::sim
