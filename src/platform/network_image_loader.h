#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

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
    // A picture that must be the server's current one (a payment QR code it may draw anew at the
    // same address): fetched from the network every time, never read from or kept in either
    // cache. `done` runs with the picture, or none when it cannot be had, unless `context` is
    // gone by then.
    void fetchFresh(const QUrl &url, QObject *context,
                    std::function<void(std::optional<QImage>)> done);

Q_SIGNALS:
    void loaded(const QUrl &url);
    void failed(const QUrl &url);

private:
    NetworkImageLoader();
    QNetworkAccessManager &_manager();
    QNetworkReply *_get(const QUrl &url, bool cached);
    static std::optional<QImage> _decode(QNetworkReply *reply);

    QNetworkAccessManager *_network = nullptr;
    QCache<QUrl, QImage> _memory;
    QSet<QUrl> _pending;
};

} // namespace orvo
