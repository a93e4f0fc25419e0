/*
 * Recognises four image formats by their leading signature bytes, without decoding the picture.
 */
#include "utils/image_sniff.h"

namespace orvo {

bool isReceiptImage(const QByteArray &content) {
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    if (content.startsWith(jpeg) || content.startsWith(png)) return true;
    if (content.startsWith("GIF87a") || content.startsWith("GIF89a")) return true;
    // RIFF also holds other formats such as WAV, so bytes 8 to 11 must name WEBP.
    return content.size() >= 12 && content.startsWith("RIFF") && content.mid(8, 4) == "WEBP";
}

} // namespace orvo
