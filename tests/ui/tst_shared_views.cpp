/*
 * Drives two shared widgets, the HTML view and the pull-to-refresh area, in real windows and
 * checks what a user could see or cause. The link test reads two outcomes side by side: the
 * recording launcher that init installs and the view's own linkRefused signal. The picture test
 * offers one red image by file, data address and scripted web server, then looks for its colour in
 * a grab of the view. The image, its folder and the server are set up once and shared by the data
 * rows, while the launcher is replaced before each row.
 */
#include "recording_url_launcher.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "widgets/html_view.h"
#include "widgets/pull_refresh_area.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;

class TestSharedViews : public QObject {
    Q_OBJECT

    test::RecordingUrlLauncher *_launcher = nullptr;
    QTemporaryDir _pictures;
    QByteArray _redPng;
    test::ScriptedServer _pictureServer;

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        // PNG is lossless and RGB32 has no transparency, so a drawn picture would show exactly
        // this colour and a plain pixel comparison is enough.
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        QBuffer buffer(&_redPng);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(red.save(&buffer, "PNG"));
        QVERIFY(red.save(_pictures.filePath(QStringLiteral("red.png"))));
        _pictureServer.on("GET", "/red.png", test::ScriptedReply::text(200, _redPng, "image/png"));
    }
    // QtTest calls this before each test function and data row, so the list of opened addresses
    // starts empty. The raw pointer is taken first because the unique_ptr is null once ownership
    // has moved into install.
    void init() {
        auto launcher = std::make_unique<test::RecordingUrlLauncher>();
        _launcher = launcher.get();
        UrlLauncher::install(std::move(launcher));
    }

    void htmlLinksOpenOnlyWhenSafe_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web") << "https://panel.example/help" << true;
        QTest::newRow("mail") << "mailto:help@panel.example" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=="
                              << false;
        QTest::newRow("relative") << "../settings" << false;
    }
    void htmlLinksOpenOnlyWhenSafe() {
        QFETCH(QString, href);
        QFETCH(bool, opened);
        HtmlView view;
        view.resize(300, 60);
        QSignalSpy refused(&view, &HtmlView::linkRefused);
        view.setContent(QStringLiteral("<a href=\"%1\">linklinklink</a>").arg(href));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Ten pixels in and half a line down should fall on the link text; the anchorAt check
        // makes sure of it before the click, so a miss is not mistaken for a link that does
        // nothing.
        const QPoint onLink(10, view.fontMetrics().height() / 2);
        QCOMPARE(view.anchorAt(onLink), href);
        QTest::mouseMove(view.viewport(), onLink);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onLink);
        // Exactly one of the two outcomes must come: an opened link gives 1 + 0, a refused one 0 +
        // 1. Waiting for the sum keeps the next check from reading a zero merely because the click
        // has not been handled yet.
        QTRY_COMPARE(_launcher->opened.size() + refused.size(), 1);
        QCOMPARE(_launcher->opened.size(), opened ? 1 : 0);
        if (opened) QCOMPARE(_launcher->opened.constFirst(), QUrl(href));
        // Whatever was refused, the view still shows the same text.
        QVERIFY(view.toPlainText().contains(QStringLiteral("linklinklink")));
    }

    // A red picture reachable by every route the HTML could name; none of it may be drawn.
    void htmlLoadsNoPicture_data() {
        QTest::addColumn<QString>("source");
        const QString path = _pictures.filePath(QStringLiteral("red.png"));
        QTest::newRow("absolute path") << path;
        QTest::newRow("file address") << QUrl::fromLocalFile(path).toString();
        QTest::newRow("relative name") << QStringLiteral("red.png");
        QTest::newRow("data address")
            << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(_redPng.toBase64());
        QTest::newRow("web address") << _pictureServer.baseUrl() + QStringLiteral("/red.png");
    }
    void htmlLoadsNoPicture() {
        QFETCH(QString, source);
        const QString previous = QDir::currentPath();
        // The relative row names just red.png, which resolves to the picture only from this
        // folder. The guard below puts the old directory back even when a failed check returns
        // early.
        QDir::setCurrent(_pictures.path());
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
        HtmlView view;
        view.resize(200, 200);
        view.setContent(QStringLiteral("<p>before</p><img src=\"%1\"><p>after</p>").arg(source));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // RGB32 pixels read back with full alpha, as qRgb produces, so the comparison depends on
        // the colour alone.
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QVERIFY2(shown.pixel(x, y) != qRgb(255, 0, 0), "the picture was drawn");
        // Catches a picture that was requested but not drawn. The rows share one server, so a
        // request caused by an earlier row fails here too.
        QVERIFY(_pictureServer.requests().isEmpty());
        QVERIFY(view.toPlainText().contains(QStringLiteral("after")));
    }

    void htmlShowsNoScript() {
        HtmlView view;
        // The bold tag splits the phrase in the markup, yet the plain text must run on as "Code
        // 1234"; the script's source must vanish rather than turn up as text.
        view.setContent(QStringLiteral("<p>Code <b>1234</b></p><script>steal()</script>"));
        QVERIFY(view.toPlainText().contains(QStringLiteral("Code 1234")));
        QVERIFY(!view.toPlainText().contains(QStringLiteral("steal")));
    }

    void htmlHeightFollowsText() {
        HtmlView view;
        // The view is not shown and no events are processed here, so setContent itself has to
        // adjust the height.
        view.resize(300, 10);
        view.setContent(QStringLiteral("<p>one</p>"));
        const int oneLine = view.height();
        view.setContent(QStringLiteral("<p>one</p><p>two</p><p>three</p>"));
        QVERIFY(view.height() > oneLine);
    }

    // The application's sheet frames and pads every text editor; shown text must not look like
    // an input field, and the caller's font and colour must win over the sheet's.
    void htmlIgnoresInputFieldLook() {
        QWidget window;
        window.setStyleSheet(QStringLiteral(
            "QTextEdit { border: 1px solid red; padding: 12px; font-size: 13px; color: blue; }"));
        // As a child of the window the view falls under the sheet above. The values asked for, 17
        // px and green, differ from the sheet's 13 px and blue, so the checks tell which side won.
        auto *view = new HtmlView(&window);
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(17);
        view->setTextStyle(font, QColor(Qt::green));
        view->setContent(QStringLiteral("<p>text</p>"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(view->font().pixelSize(), 17);
        QCOMPARE(view->palette().color(QPalette::Text), QColor(Qt::green));
        QCOMPARE(view->frameWidth(), 0);
    }

    void keysAndDragAskForOneRefresh() {
        QWidget window;
        window.resize(400, 600);
        auto *area = new PullRefreshArea(&window);
        area->resize(400, 600);
        auto *content = new QLabel(QStringLiteral("rows"));
        content->setMinimumHeight(300);
        area->setWidget(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The spy is not cleared between steps, so the expected counts are running totals: 1, 1,
        // 1, 2, 2, 3.
        QSignalSpy asked(area, &PullRefreshArea::refreshRequested);

        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(asked.size(), 1);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(asked.size(), 1); // one is running
        // Ends the refresh that F5 started. Until then a further request is dropped, as Ctrl+R
        // just was, and the pulls below could not be judged.
        area->setRefreshing(false);

        // From y = 10 to 40 is a pull of 30 px, which asks for nothing; the next one, to 120, is
        // 110 px and does.
        QTest::mousePress(content, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseMove(content, QPoint(100, 40));
        QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(100, 40));
        QCOMPARE(asked.size(), 1); // too short a pull
        QTest::mousePress(content, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseMove(content, QPoint(100, 120));
        QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(100, 120));
        QCOMPARE(asked.size(), 2);
        area->setRefreshing(false);

        // Without pulling (wide layouts) a drag only scrolls, but the keys still refresh.
        area->setPullEnabled(false);
        QTest::mousePress(content, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseMove(content, QPoint(100, 120));
        QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(100, 120));
        QCOMPARE(asked.size(), 2);
        // No refresh is running at this point, so the count can rise to 3.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(asked.size(), 3);
    }
};

QTEST_MAIN(TestSharedViews)
#include "tst_shared_views.moc"
