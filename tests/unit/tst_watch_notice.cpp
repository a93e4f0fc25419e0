/*
 * Checks the title, body and target path of the notice built for ended orders, and the helper that
 * picks the first line of text from an HTML result. Orders come from watchedOrder and translations
 * from small lambdas, so the wording is tested without a real order source or language file.
 */
#include "context/watch_notice.h"
#include "fake_order_source.h"

#include <QtTest>

using namespace orvo;
using orvo::test::watchedOrder;

// The words of the order watch's desktop notifications.
class WatchNoticeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstResultLine_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("line");
        // The break tag ends the line, so the code after it is not part of the result.
        QTest::newRow("break tag") << "<b>IMEI 3561</b><br/>Code: 12 34"
                                   << "IMEI 3561";
        // A paragraph holding only white space is skipped, and the entity is decoded after the
        // tags are gone.
        QTest::newRow("blank lines first") << "<p> </p>\n<p>Unlock &amp; go</p>"
                                           << "Unlock & go";
        QTest::newRow("one line squeezed") << "  A   B\tC "
                                           << "A B C";
        QTest::newRow("tags only") << "<br><br>"
                                   << "";
    }

    void firstResultLine() {
        QFETCH(QString, html);
        QFETCH(QString, line);
        // The qualifier is needed: inside the class, the plain name finds this slot and hides the
        // free function.
        QCOMPARE(orvo::firstResultLine(html), line);
    }

    void theStatusLabelIsInTheUsersLanguage() {
        // Only one key is translated. Any other key returns its fallback, so the German word in
        // the title proves which key was asked for.
        const TranslateFn german = [](const QString &key, const QString &fallback) {
            return key == QLatin1String("common.order_status_completed") ? QStringLiteral("Fertig")
                                                                         : fallback;
        };
        const WatchNotice notice =
            WatchNotice::forEnded({watchedOrder(12, "completed", "CODE")}, german);
        QCOMPARE(notice.title, QStringLiteral("Fertig · ORD-12"));
        QCOMPARE(notice.body, QStringLiteral("Service 12\nCODE"));
        QCOMPARE(notice.location, QStringLiteral("/order/12"));
    }

    void aLongBodyIsCutTo120Characters() {
        const TranslateFn english = [](const QString &, const QString &fallback) {
            return fallback;
        };
        const WatchNotice notice = WatchNotice::forEnded(
            {watchedOrder(1, "completed", QString(300, u'7') + "<br>rest")}, english);
        // Uncut, the first line, its line break and the 300 digits would make 310 characters. The
        // limit counts the closing ellipsis too.
        QCOMPARE(notice.body.size(), WatchNotice::kMaxBodyLength);
        QVERIFY(notice.body.startsWith(QStringLiteral("Service 1\n7777")));
        QVERIFY(notice.body.endsWith(QChar(0x2026)));
    }

    // Only a completed order has a result worth showing; a rejection's comment is not one.
    void noResultLineUnlessCompleted() {
        const TranslateFn english = [](const QString &, const QString &fallback) {
            return fallback;
        };
        const WatchNotice notice =
            WatchNotice::forEnded({watchedOrder(1, "rejected", "Refused")}, english);
        QCOMPARE(notice.body, QStringLiteral("Service 1"));
    }
};

QTEST_GUILESS_MAIN(WatchNoticeTest)
#include "tst_watch_notice.moc"
