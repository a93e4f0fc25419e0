#include "data/api/multipart_body.h"

#include <QMimeDatabase>
#include <QUuid>

namespace orvo {
namespace {

// Names and file names go inside a quoted header value: quotes and line breaks are
// percent-encoded, as browsers do, so a file name cannot end the header or start a new one.
QByteArray quoted(const QString &value) {
    QByteArray text = value.toUtf8();
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

QByteArray contentTypeFor(const QString &fileName) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QByteArrayLiteral("application/octet-stream")
                            : type.name().toLatin1();
}

} // namespace

EncodedBody encodeMultipart(const QList<FormPart> &parts) {
    const QByteArray boundary = "orvo-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray bytes;
    for (const FormPart &part : parts) {
        bytes += "--" + boundary + "\r\n";
        bytes += "Content-Disposition: form-data; name=" + quoted(part.name);
        if (part.fileName) {
            bytes += "; filename=" + quoted(*part.fileName) + "\r\n";
            bytes += "Content-Type: " + contentTypeFor(*part.fileName);
        }
        bytes += "\r\n\r\n" + part.data + "\r\n";
    }
    bytes += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, bytes};
}

} // namespace orvo
