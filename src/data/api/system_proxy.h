#pragma once

namespace orvo {

// Every network manager of the process then goes through the proxy the desktop or the
// environment (http_proxy, https_proxy, no_proxy) names. Loopback addresses are always reached
// directly, so a panel on this machine keeps working behind a proxy. Call once, before the first
// request.
void useSystemProxy();

} // namespace orvo
