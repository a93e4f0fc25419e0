/*
 * Joins a server path to a base address, letting full web addresses through unchanged.
 */
#include "utils/absolute_asset.h"

namespace orvo {

std::optional<QString> _absoluteAsset(const QString &path, const std::optional<QString> &baseUrl) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (trimmed.startsWith(QLatin1String("http://")) ||
        trimmed.startsWith(QLatin1String("https://")))
        return trimmed;
    QString base = baseUrl.value_or(QString());
    // "host//" with "/qr.png" gives "host/qr.png"; a base made only of slashes ends up empty and
    // gives none.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty()) return std::nullopt;
    return trimmed.startsWith(u'/') ? base + trimmed : base + u'/' + trimmed;
}

} // namespace orvo
