// A coroutine lambda with captures, called in the statement that writes it, dies at the end of
// that statement while its coroutine runs on, still reading the captures
// through the dead lambda. Sanitized builds often get away with it; the release build crashes.
// Every source of the client and its tests is read for that shape.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The text with comments, string and character literals blanked to spaces (line breaks kept), so
// that braces and brackets inside them are not taken for code.
QString codeOnly(const QString &text) {
    // Blanking in place keeps each character's offset, so a position found in the result is the
    // same position in the text.
    QString out = text;
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        // The check against n is needed because the end passed in may lie beyond the text, as it
        // does for a literal that is never closed.
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // The search starts after the two opening characters, so their star cannot also serve
            // as the start of the closing pair. An unclosed comment runs to the end of the text.
            qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                   (i == 0 || !text[i - 1].isLetterOrNumber())) {
            const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) break;
            // A raw string ends only at its own delimiter: one opened with R"x( closes at )x", and
            // quotes or backslashes before that do not end it.
            const QString close =
                QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype end = text.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('"') ||
                   (c == QLatin1Char('\'') && (i == 0 || !text[i - 1].isLetterOrNumber()))) {
            // An apostrophe right after a letter or digit does not get here, so the digit
            // separator in 1'000 opens no literal.
            qsizetype k = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. Stopping at a line break keeps an unpaired quote from swallowing the lines
            // below.
            while (k < n && text[k] != c && text[k] != QLatin1Char('\n'))
                k += text[k] == QLatin1Char('\\') ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The line numbers at which a capturing coroutine lambda is called where it is written.
QList<int> immediatelyCalledCapturingCoroutines(const QString &text) {
    // Group 1 holds the captures. The parameter list may nest parentheses one level deep, and the
    // return type may not cross a brace or semicolon. The match ends on the body's opening brace,
    // which the brace count below relies on.
    static const QRegularExpression head(
        QStringLiteral(R"(\[([^\[\]]*)\]\s*(\([^()]*(\([^()]*\)[^()]*)*\))?\s*(mutable\s*)?)"
                       R"((noexcept\s*)?->\s*(QCoro::)?Task\s*<[^{;]*>\s*\{)"));
    const QString code = codeOnly(text);
    QList<int> lines;
    // A match ends at the opening brace, so the search goes on inside the body and also finds a
    // lambda nested there.
    for (auto match = head.globalMatch(code); match.hasNext();) {
        const QRegularExpressionMatch lambda = match.next();
        // Without captures there is nothing for the coroutine to read through the dead lambda.
        if (lambda.captured(1).trimmed().isEmpty()) continue;
        int depth = 0;
        // Starts on the opening brace itself, so the depth over { a { b } } runs 1, 2, 1, 0. If
        // the body never closes, k ends at the end of the code and the bounds check on after
        // reports nothing.
        qsizetype k = lambda.capturedEnd() - 1;
        for (; k < code.size(); ++k) {
            if (code[k] == QLatin1Char('{')) ++depth;
            if (code[k] == QLatin1Char('}') && --depth == 0) break;
        }
        // A comment between the closing brace and the call is spaces by now, so it is skipped too.
        qsizetype after = k + 1;
        while (after < code.size() && code[after].isSpace())
            ++after;
        // The line reported is that of the opening bracket, not of the call: one line break before
        // it gives 1 + 1 = 2.
        if (after < code.size() && code[after] == QLatin1Char('('))
            lines << int(code.left(lambda.capturedStart()).count(QLatin1Char('\n'))) + 1;
    }
    return lines;
}

} // namespace

// The snippets pin down what the scanner reports and what it lets pass; the last test then runs
// the same scanner over the source tree, where an empty result means something only because of
// them.
class TestCoroutineLambdas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The snippets name their capture list as %1, so that this file does not itself hold the
    // shape it looks for.
    void theShapeIsRecognised_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("lines");
        const auto capturing = [](const char *shape, const char *captures = "[&]") {
            return QString::fromLatin1(shape).arg(QLatin1String(captures));
        };
        QTest::newRow("capturing, called at once")
            << capturing("auto t = %1() -> QCoro::Task<> {\n  co_await x;\n}();") << QList<int>{1};
        QTest::newRow("capture by value, with a parameter")
            << capturing("a();\nauto t = %1(Api &api) mutable -> QCoro::Task<int> { co_return 1; "
                         "}(api);",
                         "[v]")
            << QList<int>{2};
        QTest::newRow("called at once inside a call")
            << capturing("await(%1() -> QCoro::Task<Reply> {\n co_return co_await send();\n}());")
            << QList<int>{1};
        QTest::newRow("named first, called later")
            << capturing("const auto run = %1() -> QCoro::Task<> { co_await x; };\nauto t = run();")
            << QList<int>{};
        // A coroutine keeps its parameters in its own frame, so the moved task outlives the lambda
        // and calling at once does no harm.
        QTest::newRow("no captures")
            << capturing(
                   "%1(QCoro::Task<> running) -> QCoro::Task<> { co_await std::move(running); "
                   "}(std::move(task));",
                   "[]")
            << QList<int>{};
        // After blanking, the only closing brace left is the body's own, and a semicolon follows
        // it.
        QTest::newRow("braces in strings and comments")
            << capturing("auto t = %1() -> QCoro::Task<> {\n  send(R\"({\"a\":{}})\"); // }\n  "
                         "q('}');\n}"
                         ";\nt();")
            << QList<int>{};
        QTest::newRow("a task lambda that is not a coroutine of the caller")
            << capturing("auto f = %1(int page) -> QCoro::Task<Page> { co_return pages[page]; };")
            << QList<int>{};
    }
    void theShapeIsRecognised() {
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);
        QCOMPARE(immediatelyCalledCapturingCoroutines(source), lines);
    }

    void noSourceCallsACapturingCoroutineLambdaWhereItIsWritten() {
        const QDir root(qEnvironmentVariable("ORVO_SOURCE_DIR"));
        QStringList found;
        int files = 0;
        for (const QString &folder :
             {QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("server"),
              QStringLiteral("bench"), QStringLiteral("fuzz")}) {
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly)) continue;
                // Counted only once the file is open, so unreadable files do not help to reach the
                // minimum below.
                ++files;
                for (const int line :
                     immediatelyCalledCapturingCoroutines(QString::fromUtf8(file.readAll())))
                    found << root.relativeFilePath(path) + QLatin1Char(':') + QString::number(line);
            }
        }
        // A wrong root gives no files and therefore no findings, which would otherwise pass as
        // success.
        QVERIFY2(files > 100, "the sources were not found; is ORVO_SOURCE_DIR set?");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestCoroutineLambdas)
#include "tst_coroutine_lambdas.moc"
