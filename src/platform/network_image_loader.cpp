/*
 * Fetches images over HTTP and keeps decoded copies in memory, backed by a disk cache of the
 * downloaded data. request() answers through the loaded and failed signals, after which cached()
 * hands out the image. fetchFresh() bypasses both caches and answers its own callback instead.
 * Both paths share the same URL check, size limit, timeout and decoding.
 */
#include "platform/network_image_loader.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

namespace orvo {
namespace {

// Counted in the same unit as the insert cost: a 512 by 512 image at 4 bytes a pixel costs 1024,
// so 32 of them fill the budget.
constexpr qint64 kMemoryBudgetKb = 32 * 1024;
constexpr qint64 kDiskBudgetBytes = 64LL * 1024 * 1024;
constexpr qint64 kMaxImageBytes = 8LL * 1024 * 1024;
constexpr int kTimeoutMs = 20000;
// Logos are drawn at most a few dozen pixels wide; keeping more only costs memory.
constexpr int kMaxSide = 512;

} // namespace

NetworkImageLoader &NetworkImageLoader::instance() {
    static NetworkImageLoader *loader = new NetworkImageLoader;
    return *loader;
}

NetworkImageLoader::NetworkImageLoader() {
    _memory.setMaxCost(kMemoryBudgetKb);
}

QNetworkAccessManager &NetworkImageLoader::_manager() {
    // The network manager and its disk cache are set up on the first real download, not at
    // construction.
    if (!_network) {
        _network = new QNetworkAccessManager(this);
        auto *disk = new QNetworkDiskCache(_network);
        disk->setCacheDirectory(
            QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                .filePath(QStringLiteral("images")));
        disk->setMaximumCacheSize(kDiskBudgetBytes);
        _network->setCache(disk);
        _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *_network;
}

bool NetworkImageLoader::isLoadable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Gives nothing for an image that was never loaded or has been evicted since, so callers must be
// ready to request it again.
std::optional<QImage> NetworkImageLoader::cached(const QUrl &url) const {
    if (const QImage *image = _memory.object(url)) return *image;
    return std::nullopt;
}

QNetworkReply *NetworkImageLoader::_get(const QUrl &url, bool cached) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         cached ? QNetworkRequest::PreferCache : QNetworkRequest::AlwaysNetwork);
    // A fresh fetch neither reads the disk cache nor writes to it.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, cached);
    QNetworkReply *reply = _manager().get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Aborting finishes the reply with an error, so an oversized download reaches the callers
        // as an ordinary failure.
        if (received > kMaxImageBytes) reply->abort();
    });
    return reply;
}

std::optional<QImage> NetworkImageLoader::_decode(QNetworkReply *reply) {
    QImage image;
    if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
    if (image.isNull()) return std::nullopt;
    // The aspect ratio is kept: 2000 by 1000 becomes 512 by 256. Smaller images are never
    // enlarged.
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void NetworkImageLoader::request(const QUrl &url) {
    if (!isLoadable(url)) {
        // Callers connect after asking; tell them on the next turn of the loop.
        QTimer::singleShot(0, this, [this, url] { Q_EMIT failed(url); });
        return;
    }
    if (_memory.contains(url)) {
        QTimer::singleShot(0, this, [this, url] { Q_EMIT loaded(url); });
        return;
    }
    // A second request for a URL already under way starts no download; the one signal serves both
    // callers.
    if (_pending.contains(url)) return;
    _pending.insert(url);
    QNetworkReply *reply = _get(url, true);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        // Cleared before any signal goes out, and on failure too, so that the URL can be requested
        // again.
        _pending.remove(url);
        std::optional<QImage> image = _decode(reply);
        if (!image) {
            Q_EMIT failed(url);
            return;
        }
        // Images under 1 KB would round down to a cost of 0 and escape the budget, so each costs
        // at least 1.
        const qint64 costKb = qMax<qint64>(1, image->sizeInBytes() / 1024);
        _memory.insert(url, new QImage(std::move(*image)), costKb);
        Q_EMIT loaded(url);
    });
}

void NetworkImageLoader::fetchFresh(const QUrl &url, QObject *context,
                                    std::function<void(std::optional<QImage>)> done) {
    if (!isLoadable(url)) {
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    QNetworkReply *reply = _get(url, false);
    // Tied to the context, so the callback is dropped if that object is destroyed first.
    connect(reply, &QNetworkReply::finished, context, [reply, done] { done(_decode(reply)); });
    // The reply is its own receiver here, so it is freed even when the context is gone.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace orvo
