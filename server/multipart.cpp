/*
 * Splits a multipart/form-data body into its parts in one forward pass. The boundary comes from
 * the content type, and parseMultipart then steps from delimiter to delimiter while readHeaders
 * fills in the names and type of each part. One malformed part refuses the whole body.
 */
#include "multipart.h"

namespace orvo::sim {

namespace {

constexpr qsizetype kMaxHeaderBytes = 8 * 1024;
constexpr qsizetype kMaxParts = 16;
constexpr qsizetype kMaxBoundary = 70;

QByteArray unquote(QByteArray value) {
    value = value.trimmed();
    // The size check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The value of `key=` in a header such as `form-data; name="file"; filename="a.png"`.
QByteArray parameter(const QByteArray &header, const QByteArray &key) {
    for (const auto &piece : header.split(';')) {
        const qsizetype equals = piece.indexOf('=');
        // The leading form-data has no equals sign and is passed over here.
        if (equals < 0) continue;
        if (piece.left(equals).trimmed().toLower() == key) return unquote(piece.mid(equals + 1));
    }
    return {};
}

// Other headers are ignored, but a part without a non-empty name is refused.
bool readHeaders(const QByteArray &block, MultipartPart &part) {
    for (const auto &line : block.split('\n')) {
        // Splitting at the line feed leaves the carriage return behind, and trimming removes it.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        const qsizetype colon = trimmed.indexOf(':');
        if (colon <= 0) return false;
        const QByteArray name = trimmed.left(colon).trimmed().toLower();
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            if (!value.toLower().startsWith("form-data")) return false;
            part.name = parameter(value, "name");
            part.fileName = parameter(value, "filename");
        } else if (name == "content-type") {
            part.contentType = value.toLower();
        }
    }
    return !part.name.isEmpty();
}

} // namespace

std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &contentType,
                                                   const QByteArray &body) {
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data")) return std::nullopt;
    const QByteArray boundary = parameter(contentType, "boundary");
    if (boundary.isEmpty() || boundary.size() > kMaxBoundary) return std::nullopt;

    const QByteArray delimiter = "--" + boundary;
    // The line break before a delimiter belongs to the delimiter, so it does not end up in the
    // data of the part.
    const QByteArray separator = "\r\n" + delimiter;
    // The first delimiter may open the body with no line break before it; otherwise the text ahead
    // of it is skipped.
    qsizetype position = body.startsWith(delimiter) ? 0 : body.indexOf(separator);
    if (position < 0) return std::nullopt;
    position += body.startsWith(delimiter) && position == 0 ? delimiter.size() : separator.size();

    QList<MultipartPart> parts;
    while (true) {
        // The two bytes after a delimiter decide: dashes end the body, a line break starts a part,
        // and anything else, a cut-off body included, is refused.
        const QByteArray next = body.mid(position, 2);
        if (next == "--") return parts; // closing delimiter
        if (next != "\r\n") return std::nullopt;
        position += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position);
        if (headersEnd < 0 || headersEnd - position > kMaxHeaderBytes) return std::nullopt;
        MultipartPart part;
        if (!readHeaders(body.mid(position, headersEnd - position), part)) return std::nullopt;
        const qsizetype dataStart = headersEnd + 4;
        const qsizetype dataEnd = body.indexOf(separator, dataStart);
        if (dataEnd < 0) return std::nullopt;
        part.data = body.mid(dataStart, dataEnd - dataStart);
        parts.append(part);
        // Checked after the append, so 16 parts pass and the 17th refuses the body.
        if (parts.size() > kMaxParts) return std::nullopt;
        position = dataEnd + separator.size();
    }
}

} // namespace orvo::sim
