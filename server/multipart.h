#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace orvo::sim {

struct MultipartPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
};

// Splits a multipart/form-data body. Refuses (returns nothing) a missing or odd boundary, a
// body that does not follow the format, headers above 8 KiB per part, or more than 16 parts.
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &contentType,
                                                   const QByteArray &body);

} // namespace orvo::sim
