/*
 * Recognises an image format by comparing leading bytes with known signatures.
 */
#include "receipt_check.h"

namespace orvo::sim {

QByteArray sniffImageType(const QByteArray &data) {
    if (data.startsWith("\x89PNG\r\n\x1a\n")) return "image/png";
    if (data.startsWith("\xff\xd8\xff")) return "image/jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return "image/gif";
    // Bytes 4 to 7 hold a length that varies, so they are skipped.
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return "image/webp";
    return {};
}

} // namespace orvo::sim
