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
            QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"),
        };
        bool all = true;
        for (const QString &file : files)
            all = QFontDatabase::addApplicationFontFromData(residentBytes(file)) >= 0 && all;
        return all;
    }();
    Q_UNUSED(loaded);
}

} // namespace orvo
