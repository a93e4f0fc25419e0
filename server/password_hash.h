#pragma once

#include <QByteArray>
#include <QString>

namespace orvo::sim {

struct PasswordHash {
    QByteArray hash;
    QByteArray salt;
    int rounds = 0;
};

// PBKDF2-HMAC-SHA256 with a fresh random salt per user.
PasswordHash hashPassword(const QString &password, int rounds = 20000);
bool verifyPassword(const QString &password, const PasswordHash &stored);

// Equal-length comparison that takes the same time wherever the first difference is.
bool constantTimeEquals(const QByteArray &left, const QByteArray &right);

} // namespace orvo::sim
