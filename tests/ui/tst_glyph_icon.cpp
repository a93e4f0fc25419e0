#include "ui_fixture.h"

#include "platform/font_loader.h"
#include "widgets/terminal/glyph_icon.h"
#include "widgets/terminal/material_icon.h"

#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QRawFont>
#include <QtTest>

using namespace orvo;

namespace {

int inkedPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

} // namespace

class TestGlyphIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    // The icons are drawn from the font in the binary, never from a copy of the icon font
    // installed on the system under the same name (another version may lack a glyph).
    void iconsComeFromTheEmbeddedFont() {
        const QFont font = MaterialIcon::font(24);
        QCOMPARE(QFontInfo(font).family(), QString::fromUtf16(kIconFamily));
        const QByteArray names = QRawFont::fromFont(font).fontTable("name");
        const QString family = QString::fromUtf16(kIconFamily);
        QByteArray utf16;
        for (const QChar c : family)
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        QVERIFY(names.contains(utf16));
        QVERIFY(QFontMetrics(font).inFontUcs4(0xf0e2)); // support_agent, among the newest glyphs
    }

    // Each display scale gets a pixmap with one device pixel per physical pixel, drawn at that
    // size: a glyph scaled up from a smaller picture would be soft on 150 % and 300 % screens.
    void drawnAtTheDeviceScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("300 %") << 3.0;
    }
    void drawnAtTheDeviceScale() {
        QFETCH(qreal, scale);
        const QIcon icon = glyphIcon(QStringLiteral("search"), Qt::black);
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
        const int side = qRound(16 * scale);
        QCOMPARE(pixmap.size(), QSize(side, side));
        QCOMPARE(pixmap.devicePixelRatio(), scale);
        // The glyph fills a fair part of its box; an empty or missing-glyph picture does not.
        const int inked = inkedPixels(pixmap.toImage());
        QVERIFY2(inked > side * side / 10, qPrintable(QString::number(inked)));
        QVERIFY(inked < side * side / 2);
    }

    void disabledIsFainter() {
        const QIcon icon = glyphIcon(QStringLiteral("search"), Qt::black);
        const QImage normal = icon.pixmap(QSize(32, 32), 1.0).toImage();
        const QImage disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
        QVERIFY(inkedPixels(normal) > 0);
        QCOMPARE(inkedPixels(disabled), 0);
    }
};

QTEST_MAIN(TestGlyphIcon)
#include "tst_glyph_icon.moc"
