#include "recording_url_launcher.h"
#include "ui_fixture.h"

#include "widgets/html_view.h"
#include "widgets/pull_refresh_area.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace orvo;

class TestSharedViews : public QObject {
    Q_OBJECT

    test::RecordingUrlLauncher *_launcher = nullptr;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }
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
    }
    void htmlLinksOpenOnlyWhenSafe() {
        QFETCH(QString, href);
        QFETCH(bool, opened);
        HtmlView view;
        QSignalSpy refused(&view, &HtmlView::linkRefused);
        view.setContent(QStringLiteral("<a href=\"%1\">link</a>").arg(href));
        Q_EMIT view.anchorClicked(QUrl(href));
        QCOMPARE(_launcher->opened.size(), opened ? 1 : 0);
        QCOMPARE(refused.size(), opened ? 0 : 1);
    }

    void htmlFetchesNothingAndShowsNoScript() {
        HtmlView view;
        view.setContent(
            QStringLiteral("<p>Code <b>1234</b></p><img src=\"https://tracker.example/p.png\">"
                           "<img src=\"file:///etc/hostname\"><script>steal()</script>"));
        QCOMPARE(
            view.loadResource(QTextDocument::ImageResource, QUrl("https://tracker.example/p.png")),
            QVariant());
        QCOMPARE(view.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")),
                 QVariant());
        QVERIFY(view.toPlainText().contains(QStringLiteral("Code 1234")));
        QVERIFY(!view.toPlainText().contains(QStringLiteral("steal")));
    }

    void htmlHeightFollowsText() {
        HtmlView view;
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
        QSignalSpy asked(area, &PullRefreshArea::refreshRequested);

        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(asked.size(), 1);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(asked.size(), 1); // one is running
        area->setRefreshing(false);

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
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(asked.size(), 3);
    }
};

QTEST_MAIN(TestSharedViews)
#include "tst_shared_views.moc"
