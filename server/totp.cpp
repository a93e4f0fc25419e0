/*
 * Converts secrets to and from Base32 and computes and checks time-based codes. totpMatches
 * compares against totpCode for three neighbouring steps; the Base32 pair works on its own.
 */
#include "totp.h"

#include "password_hash.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <string>

namespace orvo::sim {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr qint64 kStep = 30;

} // namespace

// Leftover bits are padded with zeros on the right: the byte 0x66 gives 01100 (M) and 110, padded
// to 11000 (Y), so "MY".
QString base32Encode(const QByteArray &bytes) {
    QString out;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        buffer = (buffer << 8) | static_cast<quint8>(byte);
        bits += 8;
        while (bits >= 5) {
            out.append(QLatin1Char(kAlphabet[(buffer >> (bits - 5)) & 31]));
            bits -= 5;
        }
    }
    if (bits > 0) out.append(QLatin1Char(kAlphabet[(buffer << (5 - bits)) & 31]));
    return out;
}

// Leftover bits are dropped, so "MY" gives 0x66 again. Empty text gives an empty array, not a
// failure.
std::optional<QByteArray> base32Decode(const QString &text) {
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        if (c == u'=' || c == u' ') continue;
        const char upper = c.toUpper().toLatin1();
        const char *found = std::char_traits<char>::find(kAlphabet, 32, upper);
        // toLatin1 yields 0 for a character outside Latin-1.
        if (found == nullptr || upper == 0) return std::nullopt;
        buffer = (buffer << 5) | static_cast<quint32>(found - kAlphabet);
        bits += 5;
        if (bits >= 8) {
            out.append(static_cast<char>((buffer >> (bits - 8)) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

QString totpCode(const QByteArray &secret, qint64 unixTime, int digits) {
    const quint64 counter = static_cast<quint64>(unixTime / kStep);
    QByteArray message(8, Qt::Uninitialized);
    qToBigEndian(counter, message.data());
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message, secret, QCryptographicHash::Sha1);
    // The offset is 0 to 15, so the last byte read is at most index 18 of the 20-byte SHA-1
    // result.
    const int offset = mac.at(mac.size() - 1) & 0x0F;
    const quint32 binary = (static_cast<quint32>(mac.at(offset) & 0x7F) << 24) |
                           (static_cast<quint32>(static_cast<quint8>(mac.at(offset + 1))) << 16) |
                           (static_cast<quint32>(static_cast<quint8>(mac.at(offset + 2))) << 8) |
                           static_cast<quint32>(static_cast<quint8>(mac.at(offset + 3)));
    // digits must not exceed 9, or the modulus overflows 32 bits.
    quint32 modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    return QStringLiteral("%1").arg(binary % modulus, digits, 10, QLatin1Char('0'));
}

bool totpMatches(const QByteArray &secret, const QString &code, qint64 unixTime) {
    const QByteArray given = code.trimmed().toLatin1();
    bool matched = false;
    // No early exit: all three codes are compared whichever one matches.
    for (qint64 drift = -1; drift <= 1; ++drift)
        matched |= constantTimeEquals(totpCode(secret, unixTime + drift * kStep).toLatin1(), given);
    return matched;
}

} // namespace orvo::sim
