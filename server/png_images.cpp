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
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    const QRgb colour =
        qRgb(static_cast<quint8>(digest.at(0)) / 2 + 40, static_cast<quint8>(digest.at(1)) / 2 + 40,
             static_cast<quint8>(digest.at(2)) / 2 + 40);
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const bool diamond = std::abs(x - kSize / 2) + std::abs(y - kSize / 2) < kSize / 4;
            line[x] = diamond ? qRgb(255, 255, 255) : colour;
        }
    }
    return image;
}

} // namespace orvo::sim
