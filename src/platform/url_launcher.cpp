/*
 * Passes addresses to the desktop's handler through one replaceable launcher. Installing another
 * destroys the former, so a reference from instance() must not be kept across install().
 */
#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace orvo {
namespace {

std::unique_ptr<UrlLauncher> &current() {
    static std::unique_ptr<UrlLauncher> launcher = std::make_unique<DesktopUrlLauncher>();
    return launcher;
}

} // namespace

UrlLauncher &UrlLauncher::instance() {
    return *current();
}

void UrlLauncher::install(std::unique_ptr<UrlLauncher> launcher) {
    current() = std::move(launcher);
}

bool DesktopUrlLauncher::open(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}

} // namespace orvo
