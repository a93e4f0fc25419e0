#pragma once

#include "platform/url_launcher.h"

#include <QList>
#include <QUrl>

namespace orvo::test {

// Remembers every address it was asked to open and opens nothing.
class RecordingUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl &url) override {
        opened << url;
        return true;
    }

    QList<QUrl> opened;
};

} // namespace orvo::test
