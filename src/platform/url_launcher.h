#pragma once

#include <QUrl>

#include <memory>

namespace orvo {

// Opens web addresses in the system browser. Tests install a recording double.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    static UrlLauncher &instance();
    static void install(std::unique_ptr<UrlLauncher> launcher);

    // False when the browser could not be asked.
    virtual bool open(const QUrl &url) = 0;
};

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl &url) override;
};

} // namespace orvo
