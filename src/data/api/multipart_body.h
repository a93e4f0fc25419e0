#pragma once

#include "data/api/api_request.h"

#include <QByteArray>
#include <QList>

namespace orvo {

struct EncodedBody {
    QByteArray contentType;
    QByteArray bytes;
};

// multipart/form-data built in memory, so the same bytes can be sent again after a redirect.
EncodedBody encodeMultipart(const QList<FormPart> &parts);

} // namespace orvo
