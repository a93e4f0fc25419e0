/*
 * Strips a fixed prefix from a stored text and decodes the rest from Base64 and then from UTF-8,
 * giving up at the first step that fails.
 */
#include "data/repositories/legacy_token.h"

#include <QByteArray>
#include <QStringDecoder>

namespace orvo {

std::optional<QString> decodeLegacyToken(const QString &stored) {
    static const QString prefix = QStringLiteral("orvo_tk_");
    if (!stored.startsWith(prefix)) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a
    // later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString token = utf8.decode(*decoded);
    if (utf8.hasError()) return std::nullopt;
    return token;
}

} // namespace orvo
