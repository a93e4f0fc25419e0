#include "data/api/system_proxy.h"

#include <QNetworkProxyFactory>

namespace orvo {

void useSystemProxy() {
    // Said outright rather than left to the platform's default, which differs between desktops.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

} // namespace orvo
