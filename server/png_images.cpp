/*
 * Draws logos from names and encodes images as PNG bytes in memory. The same name always gives the
 * same picture, because the colour and the mark come from bytes of its MD5 digest.
 */
#include "png_images.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <cstdlib>

namespace orvo::sim {

QByteArray encodePng(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage logoImage(const QString &name) {
    constexpr int kSize = 64;
    constexpr int kCentre = kSize / 2;
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // Halving a byte and adding 40 keeps each channel from 40 to 167, dark enough for the white
    // mark to stand out.
    const QRgb colour =
        qRgb(static_cast<quint8>(digest.at(0)) / 2 + 40, static_cast<quint8>(digest.at(1)) / 2 + 40,
             static_cast<quint8>(digest.at(2)) / 2 + 40);
    // The name picks a white mark as well as the colour, so logos side by side tell apart.
    const int mark = static_cast<quint8>(digest.at(3)) % 4;
    // Offsets are from the centre. The marks are a diamond, a disc, a ring with radii of about 12
    // to 18 pixels, and a plus sign.
    const auto inMark = [mark](int dx, int dy) {
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        const int squared = dx * dx + dy * dy;
        switch (mark) {
        case 0:
            return ax + ay < kSize / 4;
        case 1:
            return squared < kSize * kSize / 25;
        case 2:
            return squared < kSize * kSize / 12 && squared > kSize * kSize / 30;
        default:
            return (ax < kSize / 14 && ay < kSize / 4) || (ay < kSize / 14 && ax < kSize / 4);
        }
    };
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        // Format_RGB32 stores each pixel in 32 bits, the size of a QRgb.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x)
            line[x] = inMark(x - kCentre, y - kCentre) ? qRgb(255, 255, 255) : colour;
    }
    return image;
}

} // namespace orvo::sim
