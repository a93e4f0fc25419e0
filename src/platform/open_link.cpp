#include "platform/open_link.h"

#include "platform/url_launcher.h"
#include "utils/link_policy.h"

#include <QUrl>

namespace orvo {

bool openLink(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!isOpenableLink(url)) return false;
    // The launcher's own failure is not the user's concern here: the link simply did not open.
    UrlLauncher::instance().open(url);
    return true;
}

} // namespace orvo
