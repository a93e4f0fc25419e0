#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orvo::sim {

QByteArray encodePng(const QImage &image);

// A plain square logo whose colour follows from the name, so every logo address shows an image.
QImage logoImage(const QString &name);

} // namespace orvo::sim
