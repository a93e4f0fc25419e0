/*
 * Pins down how an order's HTML result becomes plain text in three different ways, and how two
 * timestamps become a short duration. Each `_data` slot fills a table, and Qt Test runs the slot
 * of the same name once per row, so the names in `addColumn` and `QFETCH` must agree. Several
 * inputs recur across the tables, which makes the differences between the three conversions
 * visible in the expected column. Rows share no state.
 */
#include "utils/elapsed.h"
#include "utils/html_text.h"

#include <QtTest>

#include <optional>

using namespace orvo;

// The plain-text forms of an order's result and its processing time.
class TestOrderResultText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void flattensForThePreview_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("line");
        QTest::newRow("tags, breaks and an entity") << "<b>1234</b><br/>5678 &amp; co"
                                                    << "1234 5678 & co";
        QTest::newRow("break forms in any case") << "a<br>b<BR />c<Br/>d"
                                                 << "a b c d";
        // Only a break separates text here. Closing and opening a paragraph leaves nothing behind,
        // so 12 and 34 join up.
        QTest::newRow("paragraphs keep no space of their own") << "<p>12</p><p>34</p>"
                                                               << "1234";
        QTest::newRow("white space runs and ends") << "  a \n\t b  "
                                                   << "a b";
        // The entity has to be decoded before white space is collapsed, or the two no-break spaces
        // would outlive the plain one.
        QTest::newRow("non-breaking space collapses") << "a&nbsp;&nbsp; b"
                                                      << "a b";
        QTest::newRow("only tags and spaces") << "<p> </p><br><i></i>"
                                              << "";
        // `&amp;` is decoded before `&lt;` and `&gt;`: `&amp;lt;x` first turns into `&lt;x` and
        // then into `<x`. Decoding in a single scan would stop at `&lt;x`.
        QTest::newRow("entities one pass each") << "&amp;lt;x&amp;gt; &lt;y&gt;"
                                                << "<x> <y>";
        // A `<` followed by a space opens no tag, so the text up to the next `>` survives.
        QTest::newRow("a lone angle bracket is text") << "a < b > c"
                                                      << "a < b > c";
        // Tags are stripped before entities are decoded. The other order would take the decoded
        // `<b>` for markup and lose it.
        QTest::newRow("decoded brackets are not tags") << "&lt;b&gt;bold"
                                                       << "<b>bold";
    }
    void flattensForThePreview() {
        QFETCH(QString, html);
        QFETCH(QString, line);
        QCOMPARE(flattenHtml(html), line);
    }

    void flattensForExport_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags, breaks and an entity") << "<b>1234</b><br/>5678 &amp; co"
                                                    << "1234\n5678 & co";
        QTest::newRow("break forms in any case") << "a<br>b<BR />c<Br/>d"
                                                 << "a\nb\nc\nd";
        // `\r\n` counts as one break. Handling its two characters apart would put an empty line
        // between a and b.
        QTest::newRow("the text's own breaks, any ending") << "a\r\nb\rc\nd"
                                                           << "a\nb\nc\nd";
        QTest::newRow("white space shrinks within lines") << "  a \t b  \n  c  "
                                                          << "a b\nc";
        // The empty line between a and b stays because the two breaks there have text on both
        // sides.
        QTest::newRow("blank lines go at the ends only") << "<br><br>a<br><br>b<br>"
                                                         << "a\n\nb";
        QTest::newRow("paragraphs keep no break of their own") << "<p>12</p><p>34</p>"
                                                               << "1234";
        QTest::newRow("non-breaking space collapses") << "a&nbsp;&nbsp; b"
                                                      << "a b";
        QTest::newRow("only tags and spaces") << "<p> </p><br><i></i>"
                                              << "";
        QTest::newRow("decoded brackets are not tags") << "&lt;br&gt;x"
                                                       << "<br>x";
    }
    void flattensForExport() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(flattenHtmlKeepingLines(html), text);
    }

    void cleansForCopying_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Unlike the two flattening functions, this one puts nothing in place of a break.
        QTest::newRow("a break joins the parts") << "1234<br>5678"
                                                 << "12345678";
        // Only the outer ends are trimmed; the double space and the line feed inside are kept as
        // they came.
        QTest::newRow("inner white space stays") << " <b>12  34</b>\n56 "
                                                 << "12  34\n56";
        QTest::newRow("entities") << "A&nbsp;&amp;&nbsp;B &lt;1&gt;"
                                  << "A & B <1>";
        // The stripping is broader than in the preview: `<1 y>` is no HTML tag, yet it is removed.
        QTest::newRow("any bracketed text goes") << "x<1 y>z"
                                                 << "xz";
        QTest::newRow("only tags") << "<p></p><br/>"
                                   << "";
    }
    void cleansForCopying() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(cleanHtmlForCopy(html), text);
    }

    void measuresProcessingTime_data() {
        QTest::addColumn<std::optional<QString>>("created");
        QTest::addColumn<std::optional<QString>>("completed");
        QTest::addColumn<std::optional<QString>>("elapsed");
        const std::optional<QString> start = QStringLiteral("2024-05-01T10:00:00Z");
        // Wraps the text so that its type equals the column's; Qt Test rejects a value of another
        // type.
        const auto at = [](const char *text) { return std::optional<QString>(QString(text)); };
        QTest::newRow("45s") << start << at("2024-05-01T10:00:45Z") << at("45s");
        // 330 seconds give 5 whole minutes, and the remaining 30 are cut off, not rounded.
        QTest::newRow("5m, seconds dropped") << start << at("2024-05-01T10:05:30Z") << at("5m");
        QTest::newRow("2h 5m") << start << at("2024-05-01T12:05:59Z") << at("2h 5m");
        // Hours are the largest unit, so a day and two hours read as 26h, and zero minutes are
        // still written.
        QTest::newRow("26h 0m") << start << at("2024-05-02T12:00:00Z") << at("26h 0m");
        QTest::newRow("0s") << start << start << at("0s");
        QTest::newRow("under a second") << start << at("2024-05-01T10:00:00.900Z") << at("0s");
        // 13:00 at +02:00 is 11:00 UTC, one hour after the start.
        QTest::newRow("offsets are honoured")
            << start << at("2024-05-01T13:00:00+02:00") << at("1h 0m");
        QTest::newRow("blank instead of T")
            << at("2024-05-01 10:00:00") << at("2024-05-01 10:01:00") << at("1m");
        // An end before the start yields no value instead of a negative time.
        QTest::newRow("negative") << start << at("2024-05-01T09:59:59Z")
                                  << std::optional<QString>();
        QTest::newRow("unreadable") << start << at("yesterday") << std::optional<QString>();
        QTest::newRow("empty") << at("") << start << std::optional<QString>();
        QTest::newRow("no completion")
            << start << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("no creation")
            << std::optional<QString>() << start << std::optional<QString>();
    }
    void measuresProcessingTime() {
        QFETCH(std::optional<QString>, created);
        QFETCH(std::optional<QString>, completed);
        QFETCH(std::optional<QString>, elapsed);
        QCOMPARE(elapsedBetween(created, completed), elapsed);
    }
};

QTEST_APPLESS_MAIN(TestOrderResultText)
#include "tst_order_result_text.moc"
