/*
 * Pins down two questions asked of an address: may it be opened at all, and is it a web page. Each
 * row goes through both checks, and mailto is the one case that opens without being web.
 */
#include "utils/link_policy.h"

#include <QtTest>

using namespace orvo;

class TestLinkPolicy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openable_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << "https://panel.example/terms" << true << true;
        // QUrl lower-cases the scheme while parsing, so HTTP is compared as http.
        QTest::newRow("http upper-case scheme") << "HTTP://panel.example" << true << true;
        QTest::newRow("mailto") << "mailto:help@panel.example" << true << false;
        QTest::newRow("mailto without address") << "mailto:" << false << false;
        // Three slashes leave the host empty, so the right scheme alone is not enough.
        QTest::newRow("https without host") << "https:///path" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("custom handler") << "tg://resolve?domain=x" << false << false;
        QTest::newRow("relative") << "/privacy" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void openable() {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        QFETCH(bool, web);
        QCOMPARE(isOpenableLink(QUrl(address)), openable);
        QCOMPARE(isWebAddress(QUrl(address)), web);
    }
};

QTEST_GUILESS_MAIN(TestLinkPolicy)
#include "tst_link_policy.moc"
