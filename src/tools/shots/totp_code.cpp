/*
 * Derives a six-digit code from a Base32 secret and a Unix time: decodeBase32 yields the key
 * bytes, then totpCode signs the number of the current 30-second step with them and cuts six
 * digits out of the MAC.
 */
#include "tools/shots/totp_code.h"

#include <QMessageAuthenticationCode>

namespace orvo::shots {
namespace {

std::optional<QByteArray> decodeBase32(const QString &text) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        if (c == u'=' || c == u' ' || c == u'-') continue;
        const qsizetype value = alphabet.indexOf(c.toUpper());
        if (value < 0) return std::nullopt;
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        // Two characters bring 10 bits: one byte goes out and 2 bits wait for the next character.
        // Bits left over at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((buffer >> bits) & 0xFF));
        }
    }
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QString> totpCode(const QString &base32Secret, qint64 unixSeconds) {
    const auto key = decodeBase32(base32Secret);
    if (!key) return std::nullopt;
    quint64 counter = quint64(unixSeconds / 30);
    QByteArray message(8, '\0');
    // The step number is laid out big-endian, lowest byte last.
    for (int i = 7; i >= 0; --i) {
        message[i] = char(counter & 0xFF);
        counter >>= 8;
    }
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message, *key, QCryptographicHash::Sha1);
    // The start is 0 to 15, so the four bytes read end at index 18 at most, inside SHA-1's 20.
    const int offset = mac.at(mac.size() - 1) & 0x0F;
    const quint32 binary =
        (quint32(uchar(mac.at(offset)) & 0x7F) << 24) | (quint32(uchar(mac.at(offset + 1))) << 16) |
        (quint32(uchar(mac.at(offset + 2))) << 8) | quint32(uchar(mac.at(offset + 3)));
    return QStringLiteral("%1").arg(binary % 1000000, 6, 10, QLatin1Char('0'));
}

} // namespace orvo::shots
