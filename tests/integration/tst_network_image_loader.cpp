#include "ui_fixture.h"

#include "platform/network_image_loader.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QBuffer>
#include <QHttpServer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;

class TestNetworkImageLoader : public QObject {
    Q_OBJECT

    QHttpServer _server;
    quint16 _port = 0;
    int _logoRequests = 0;
    QByteArray _png;
    QTemporaryDir _cache;

    QUrl _url(const QString &path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path));
    }

private Q_SLOTS:
    void initTestCase() {
        // The disk cache goes under a throwaway cache directory.
        QVERIFY(_cache.isValid());
        qputenv("XDG_CACHE_HOME", _cache.path().toUtf8());
        test::prepareWidgetTests();
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QBuffer buffer(&_png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        _server.route("/logo.png", [this] {
            ++_logoRequests;
            return QHttpServerResponse("image/png", _png);
        });
        _server.route("/broken.png",
                      [] { return QHttpServerResponse("image/png", QByteArray("not an image")); });
        _port = _server.listen(QHostAddress::LocalHost);
        QVERIFY(_port != 0);
    }

    void logoShowsInitialsUntilThePictureArrivesThenReusesIt() {
        TerminalSvcLogo first(_url("/logo.png").toString(), "Unlock Box");
        QVERIFY(first.isLoading());
        QVERIFY(!first.showsImage());
        QCOMPARE(first.initials(), QString("UB"));
        QTRY_VERIFY(first.showsImage());
        QCOMPARE(_logoRequests, 1);

        TerminalSvcLogo second(" " + _url("/logo.png").toString() + " ", "Unlock Box");
        QVERIFY(second.showsImage());
        QCOMPARE(_logoRequests, 1);
    }

    void failedPictureFallsBackToInitials() {
        TerminalSvcLogo logo(_url("/broken.png").toString(), "apple icloud");
        QVERIFY(logo.isLoading());
        QTRY_VERIFY(!logo.isLoading());
        QVERIFY(!logo.showsImage());
        QCOMPARE(logo.initials(), QString("AI"));
    }

    void onlyWebAddressesAreFetched_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("http") << "http://127.0.0.1/a.png" << true;
        QTest::newRow("https") << "HTTPS://127.0.0.1/a.png" << true;
        QTest::newRow("file") << "file:///etc/hostname" << false;
        QTest::newRow("qrc") << "qrc:/fonts/Inter-Regular.otf" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("no host") << "http:///a.png" << false;
    }
    void onlyWebAddressesAreFetched() {
        QFETCH(QString, address);
        QTEST(NetworkImageLoader::isLoadable(QUrl(address)), "loadable");
        if (NetworkImageLoader::isLoadable(QUrl(address))) return;
        QSignalSpy failed(&NetworkImageLoader::instance(), &NetworkImageLoader::failed);
        NetworkImageLoader::instance().request(QUrl(address));
        QTRY_COMPARE(failed.count(), 1);
    }
};

QTEST_MAIN(TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
