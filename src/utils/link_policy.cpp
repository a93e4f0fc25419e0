/*
 * Judges links by scheme: isOpenableLink accepts what isWebAddress accepts, and mailto links
 * besides.
 */
#include "utils/link_policy.h"

namespace orvo {

bool isWebAddress(const QUrl &url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isOpenableLink(const QUrl &url) {
    if (isWebAddress(url)) return true;
    // A mailto address sits in the path, not the host, so a bare "mailto:" is refused.
    return url.isValid() &&
           url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 &&
           !url.path().isEmpty();
}

} // namespace orvo
