/*
 * Hashes passwords and checks them against stored hashes. Both ways go through derive, so the same
 * password, salt and rounds give the same 32 bytes.
 */
#include "password_hash.h"

#include "random_token.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

namespace orvo::sim {

namespace {

constexpr int kKeyLength = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              rounds, kKeyLength);
}

} // namespace

PasswordHash hashPassword(const QString &password, int rounds) {
    PasswordHash result;
    result.salt = randomBytes(16);
    result.rounds = rounds;
    result.hash = derive(password, result.salt, rounds);
    return result;
}

bool verifyPassword(const QString &password, const PasswordHash &stored) {
    // A record without rounds or salt matches no password.
    if (stored.rounds <= 0 || stored.salt.isEmpty()) return false;
    // The rounds come from the record, so older hashes still verify after the default changes.
    return constantTimeEquals(derive(password, stored.salt, stored.rounds), stored.hash);
}

bool constantTimeEquals(const QByteArray &left, const QByteArray &right) {
    if (left.size() != right.size()) return false;
    unsigned char difference = 0;
    // Differences are gathered over the full length, since stopping at the first would show its
    // position.
    for (qsizetype i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left.at(i) ^ right.at(i));
    return difference == 0;
}

} // namespace orvo::sim
