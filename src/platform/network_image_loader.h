#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace orvo {

// Pictures from the web for the whole process: one network manager with a disk cache under the
// user's cache directory and a bounded memory cache of decoded images. Only http and https
// addresses are fetched; anything else fails at once.
class NetworkImageLoader : public QObject {
    Q_OBJECT

public:
    static NetworkImageLoader &instance();

    static bool isLoadable(const QUrl &url);
    std::optional<QImage> cached(const QUrl &url) const;
    // Announces the outcome with loaded or failed; a second request for an address already on
    // its way joins the first.
    void request(const QUrl &url);

Q_SIGNALS:
    void loaded(const QUrl &url);
    void failed(const QUrl &url);

private:
    NetworkImageLoader();
    QNetworkAccessManager &_manager();

    QNetworkAccessManager *_network = nullptr;
    QCache<QUrl, QImage> _memory;
    QSet<QUrl> _pending;
};

} // namespace orvo
