// The client's folders form one line of layers; each folder may include only the folders named
// for it here. The libraries enforce most of it at link time, but a header-only include slips
// past the linker, so every file's includes are read.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString sourceDir() {
    return qEnvironmentVariable("ORVO_SOURCE_DIR") + QStringLiteral("/src");
}

// The top folder of a path below src/ ("widgets/terminal/x.h" -> "widgets"), or "" for a file
// directly in src/.
QString topFolder(const QString &relative) {
    const qsizetype slash = relative.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// Every "quoted" include of every file below the folder, as "file: included".
QStringList includesBelow(const QString &folder) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QDir root(sourceDir());
    QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();)
            found << root.relativeFilePath(path) + QStringLiteral(": ") + match.next().captured(1);
    }
    return found;
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foldersIncludeOnlyTheLayersBelow_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        const QStringList base{QStringLiteral("utils"), QStringLiteral("l10n")};
        const QStringList data = base + QStringList{QStringLiteral("data")};
        // The kit and the shared widgets know nothing of the server's data or of the app.
        const QStringList kit =
            base + QStringList{QStringLiteral("config"), QStringLiteral("platform"),
                               QStringLiteral("widgets")};
        const QStringList ui =
            data + QStringList{QStringLiteral("config"), QStringLiteral("platform"),
                               QStringLiteral("widgets"), QStringLiteral("context")};
        QTest::newRow("utils") << "utils" << base;
        QTest::newRow("l10n") << "l10n" << base;
        QTest::newRow("data") << "data" << data;
        QTest::newRow("platform") << "platform" << (base + QStringList{QStringLiteral("platform")});
        QTest::newRow("config") << "config"
                                << (data + QStringList{QStringLiteral("config"),
                                                       QStringLiteral("platform")});
        QTest::newRow("widgets") << "widgets" << kit;
        QTest::newRow("context") << "context" << ui;
        QTest::newRow("screens") << "screens" << (ui + QStringList{QStringLiteral("screens")});
    }
    void foldersIncludeOnlyTheLayersBelow() {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        const QStringList includes = includesBelow(folder);
        QVERIFY2(!includes.isEmpty(), qPrintable(folder + QStringLiteral(" has no sources")));
        QStringList wrong;
        for (const QString &line : includes) {
            const QString included = line.section(QStringLiteral(": "), 1);
            const QString top = topFolder(included);
            // Generated files (moc output) sit beside their source and name no folder.
            if (!top.isEmpty() && !allowed.contains(top)) wrong << line;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A part two screens share lives in widgets/; a screen folder never reaches into another.
    void screensDoNotBorrowFromEachOther() {
        QStringList wrong;
        for (const QString &line : includesBelow(QStringLiteral("screens"))) {
            const QString file = line.section(QStringLiteral(": "), 0, 0);
            const QString included = line.section(QStringLiteral(": "), 1);
            if (topFolder(included) != QLatin1String("screens")) continue;
            const QString fromScreen = file.section(QLatin1Char('/'), 1, 1);
            const QString toScreen = included.section(QLatin1Char('/'), 1, 1);
            // Files directly in screens/ are the screens' common support, not a screen.
            const bool toCommon = included.count(QLatin1Char('/')) == 1;
            if (!toCommon && fromScreen != toScreen) wrong << line;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
