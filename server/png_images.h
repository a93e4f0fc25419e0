#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orvo::sim {

QByteArray encodePng(const QImage &image);

// A square logo whose colour and white mark follow from the name, so every logo address shows an
// image.
QImage logoImage(const QString &name);

} // namespace orvo::sim
