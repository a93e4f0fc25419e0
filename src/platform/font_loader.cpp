#include "platform/font_loader.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

// Resources of a static library must be registered by name, from the global namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace orvo {
namespace {

// The font's bytes where the binary holds them. Registered by file name, a font would be copied
// out of the resource once when registered and again whenever a face of it is opened; registered
// from data that is the binary's own, it is never copied.
QByteArray residentBytes(const QString &file) {
    const QResource resource(file);
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   qsizetype(resource.size()));
}

quint16 word(const QByteArray &font, qsizetype at) {
    return quint16((quint8(font[at]) << 8) | quint8(font[at + 1]));
}

quint32 longWord(const QByteArray &font, qsizetype at) {
    return (quint32(word(font, at)) << 16) | word(font, at + 2);
}

// The font with its family names (ids 1, 4 and 16, in UTF-16) replaced by a name of the same
// length, so no offset in the font moves. A font that is not as expected is left as it is.
QByteArray withFamily(QByteArray font, QStringView from, QStringView to) {
    if (from.size() != to.size() || font.size() < 12) return font;
    const quint16 tables = word(font, 4);
    for (qsizetype entry = 12; entry + 16 <= font.size() && entry < 12 + 16 * qsizetype(tables);
         entry += 16) {
        if (font.mid(entry, 4) != "name") continue;
        const qsizetype table = longWord(font, entry + 8);
        if (table + 6 > font.size()) return font;
        const quint16 count = word(font, table + 2);
        const qsizetype strings = table + word(font, table + 4);
        for (qsizetype record = table + 6;
             record + 12 <= font.size() && record < table + 6 + 12 * qsizetype(count);
             record += 12) {
            const quint16 platform = word(font, record), id = word(font, record + 6);
            const qsizetype length = word(font, record + 8);
            const qsizetype at = strings + word(font, record + 10);
            const bool utf16 = platform == 0 || platform == 3;
            if (!utf16 || (id != 1 && id != 4 && id != 16) || length != 2 * from.size() ||
                at + length > font.size())
                continue;
            QString name;
            for (qsizetype i = 0; i < length; i += 2)
                name.append(QChar(word(font, at + i)));
            if (name != from) continue;
            for (qsizetype i = 0; i < to.size(); ++i) {
                font[at + 2 * i] = char(to[i].unicode() >> 8);
                font[at + 2 * i + 1] = char(to[i].unicode() & 0xff);
            }
        }
    }
    return font;
}

} // namespace

std::optional<QString> SystemFontLoader::familyFor(const QString &name) {
    loadEmbeddedFonts();
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    for (const QString &family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return std::nullopt;
}

void loadEmbeddedFonts() {
    static const bool loaded = [] {
        initFontResources();
        const QStringList files{
            QStringLiteral(":/fonts/Inter-Regular.otf"),
            QStringLiteral(":/fonts/Inter-Medium.otf"),
            QStringLiteral(":/fonts/Inter-SemiBold.otf"),
            QStringLiteral(":/fonts/Inter-Bold.otf"),
        };
        bool all = true;
        for (const QString &file : files)
            all = QFontDatabase::addApplicationFontFromData(residentBytes(file)) >= 0 && all;
        const QByteArray icons =
            withFamily(residentBytes(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf")),
                       u"Material Icons", kIconFamily);
        return QFontDatabase::addApplicationFontFromData(icons) >= 0 && all;
    }();
    Q_UNUSED(loaded);
}

} // namespace orvo
