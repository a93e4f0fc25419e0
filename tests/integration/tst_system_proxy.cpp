/*
 * Checks which route HTTP requests take once the environment names a proxy. A scripted server
 * plays the proxy and records what reaches it, so the tests judge the route by its request list.
 * The API client and the image loader are both sent to an unresolvable host, then the API client
 * to a second local server. The setup must run first, and the request list carries over from one
 * test to the next.
 */
#include "coro_wait.h"
#include "scripted_server.h"

#include "data/api/api_client.h"
#include "data/api/system_proxy.h"
#include "platform/network_image_loader.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;
using orvo::test::await;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// A name that never resolves: only a proxy can answer for it.
const QString kRemote = QStringLiteral("http://panel.orvo.invalid");

ApiRequest get(const QString &path) {
    ApiRequest request;
    request.path = path;
    return request;
}

} // namespace

// The environment names a proxy (here a recording server made by the test): requests to other
// hosts go through it, requests to this machine go straight to their server.
class TestSystemProxy : public QObject {
    Q_OBJECT

    QTemporaryDir _cache;
    ScriptedServer _proxy;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_cache.isValid());
        qputenv("XDG_CACHE_HOME", _cache.path().toUtf8());
        qputenv("http_proxy", _proxy.baseUrl().toUtf8());
        // An inherited exclusion list, in either spelling, could exempt the test host from the
        // proxy.
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        // Comes after the variables are set, so the proxy setup can't pick up values from the
        // caller's environment.
        useSystemProxy();
    }

    void apiRequestToAnotherHostGoesThroughTheProxy() {
        _proxy.on("GET", "/mobile/v1/profile", ScriptedReply::json(200, R"({"ok":true})"));
        ApiClient client;
        client.setBaseUrl(kRemote);
        client.setToken(QStringLiteral("tok-proxy"));
        QCOMPARE(await(client.send(get("/mobile/v1/profile"))).status, 200);
        // An exact count holds only while this is the first test to send anything through the
        // proxy.
        QCOMPARE(_proxy.requests().size(), 1);
        QCOMPARE(_proxy.last().path, QStringLiteral("/mobile/v1/profile"));
        // The proxy gets the request, yet Host still names the remote panel.
        QCOMPARE(_proxy.last().header("Host"), QByteArray("panel.orvo.invalid"));
        QCOMPARE(_proxy.last().header("Authorization"), QByteArray("Bearer tok-proxy"));
    }

    void pictureFromAnotherHostGoesThroughTheProxy() {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, "PNG"));
        _proxy.on("GET", "/logos/unlock.png", ScriptedReply::text(200, png, "image/png"));
        const QUrl url(kRemote + QStringLiteral("/logos/unlock.png"));
        NetworkImageLoader &loader = NetworkImageLoader::instance();
        // Connected before the request, so the signal can't be missed.
        QSignalSpy loaded(&loader, &NetworkImageLoader::loaded);
        const qsizetype before = _proxy.requests().size();
        loader.request(url);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
        // Counts from the earlier total: with one request already recorded, two are expected.
        QCOMPARE(_proxy.requests().size(), before + 1);
        QCOMPARE(_proxy.last().header("Host"), QByteArray("panel.orvo.invalid"));
    }

    void serverOnThisMachineIsReachedDirectly() {
        ScriptedServer local;
        local.on("GET", "/mobile/v1/config", ScriptedReply::json(200, "{}"));
        const qsizetype before = _proxy.requests().size();
        ApiClient client;
        client.setBaseUrl(local.baseUrl());
        QCOMPARE(await(client.send(get("/mobile/v1/config"))).status, 200);
        QCOMPARE(local.requests().size(), 1);
        // An unchanged count proves the proxy was bypassed; the 200 alone wouldn't.
        QCOMPARE(_proxy.requests().size(), before);
    }
};

QTEST_GUILESS_MAIN(TestSystemProxy)
#include "tst_system_proxy.moc"
