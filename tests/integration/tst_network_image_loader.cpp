/*
 * Runs picture loading for logos and deposit QR codes against a small HTTP server inside the test
 * process. One image is encoded at start-up and then used in three ways: served over HTTP, saved
 * as a local file and packed into data addresses, so the same picture can be offered through
 * different schemes. The server counts requests, which is how the tests tell a cached picture from
 * a fetched one. The server shares the test's thread, so it answers only while the event loop
 * runs, as it does inside the QTRY macros.
 */
#include "ui_fixture.h"

#include "platform/network_image_loader.h"
#include "screens/deposit/instructions/qr_image_box.h"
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
    // Qt Test runs slots in declaration order, and the logo test expects exactly one request, so
    // nothing declared before it may fetch /logo.png.
    int _logoRequests = 0;
    int _qrRequests = 0;
    QColor _qrColour = Qt::red;
    QByteArray _png;
    QTemporaryDir _cache;
    QTemporaryDir _files;

    QUrl _url(const QString &path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path));
    }

private Q_SLOTS:
    void initTestCase() {
        // The disk cache goes under a throwaway cache directory.
        QVERIFY(_cache.isValid());
        // Has to be set before anything looks up the cache directory, or a picture left by an
        // earlier run could be found and the request counts would be off.
        qputenv("XDG_CACHE_HOME", _cache.path().toUtf8());
        test::prepareWidgetTests();
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QBuffer buffer(&_png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        QVERIFY(image.save(_files.filePath(QStringLiteral("logo.png"))));
        _server.route("/logo.png", [this] {
            ++_logoRequests;
            return QHttpServerResponse("image/png", _png);
        });
        // A code the panel draws anew at each request, in the colour of the moment.
        _server.route("/qr.png", [this] {
            ++_qrRequests;
            QImage code(8, 8, QImage::Format_ARGB32);
            code.fill(_qrColour);
            QByteArray bytes;
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            code.save(&out, "PNG");
            return QHttpServerResponse("image/png", bytes);
        });
        // Answers with success and an image type, so the failure comes from decoding the body and
        // not from the HTTP status.
        _server.route("/broken.png",
                      [] { return QHttpServerResponse("image/png", QByteArray("not an image")); });
        // With no port given the system picks a free one; zero means listening failed.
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

        // The padding spaces must not make this a different address: the lookup still has to find
        // the first logo's picture.
        TerminalSvcLogo second(" " + _url("/logo.png").toString() + " ", "Unlock Box");
        // Checked without waiting, so the picture has to be in place when the constructor returns.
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

    // Every address names a real picture, so only the scheme can stop it.
    void onlyWebAddressesAreFetched_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadable");
        const QString file = _files.filePath(QStringLiteral("logo.png"));
        const QString data =
            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(_png.toBase64());
        QTest::newRow("http") << _url("/logo.png").toString() << true;
        // Nothing answers here; loadable rows stop after the scheme check and never send a
        // request. The capitals show that the scheme's case doesn't matter.
        QTest::newRow("https") << "HTTPS://127.0.0.1/a.png" << true;
        QTest::newRow("file") << QUrl::fromLocalFile(file).toString() << false;
        QTest::newRow("plain path") << file << false;
        QTest::newRow("qrc") << "qrc:/fonts/Inter-Regular.otf" << false;
        QTest::newRow("data") << data << false;
        QTest::newRow("no host") << "http:///a.png" << false;
    }
    void onlyWebAddressesAreFetched() {
        QFETCH(QString, address);
        QFETCH(bool, loadable);
        const QUrl url(address);
        QCOMPARE(NetworkImageLoader::isLoadable(url), loadable);
        if (loadable) return;
        // The spy is attached before the request, so a refusal signalled at once is counted as
        // well as a later one.
        QSignalSpy failed(&NetworkImageLoader::instance(), &NetworkImageLoader::failed);
        NetworkImageLoader::instance().request(url);
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!NetworkImageLoader::instance().cached(url));
    }

    // The deposit QR picture comes from a server-given address: shown only from the web.
    void qrPictureOnlyFromTheWeb_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("http") << _url("/logo.png").toString() << true;
        QTest::newRow("file")
            << QUrl::fromLocalFile(_files.filePath(QStringLiteral("logo.png"))).toString() << false;
        QTest::newRow("plain path") << _files.filePath(QStringLiteral("logo.png")) << false;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,") +
                                     QString::fromLatin1(_png.toBase64())
                              << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void qrPictureOnlyFromTheWeb() {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        QrImageBox box(address);
        const auto expected = shown ? QrImageBox::Phase::Shown : QrImageBox::Phase::Failed;
        QTRY_COMPARE(box.phase(), expected);
    }

    // A second box at the same address shows the code the server draws now, not the first one.
    void qrPictureIsFetchedAfreshEveryTime() {
        const QString address = _url("/qr.png").toString();
        QrImageBox first(address);
        QTRY_COMPARE(first.phase(), QrImageBox::Phase::Shown);
        QCOMPARE(first.image().pixelColor(4, 4), QColor(Qt::red));

        // The route reads this member at each request, so the change affects only the second box.
        _qrColour = Qt::blue;
        QrImageBox second(address);
        // The event loop hasn't run since the constructor, so a box already in Shown here would
        // have taken its picture from a cache.
        QCOMPARE(second.phase(), QrImageBox::Phase::Loading);
        QTRY_COMPARE(second.phase(), QrImageBox::Phase::Shown);
        QCOMPARE(second.image().pixelColor(4, 4), QColor(Qt::blue));
        QCOMPARE(_qrRequests, 2);
        // Nor does it take room among the logos.
        QVERIFY(!NetworkImageLoader::instance().cached(QUrl(address)));
    }
};

QTEST_MAIN(TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
