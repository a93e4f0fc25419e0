#include "ui_fixture.h"

#include "widgets/terminal/dropdown_painter.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/glow_effect.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/motion.h"
#include "widgets/terminal/ripple.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

#include <functional>

using namespace orvo;

namespace {

// A transparent canvas with a pen and brush already set, so a painter that relies on the state it
// was handed draws differently from one that sets its own.
QImage canvas(const QSize &size, const std::function<void(QPainter &)> &draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::magenta, 3));
    p.setBrush(Qt::cyan);
    draw(p);
    return image;
}

// A surface under a glow, as a primary button is: an opaque rounded frame, or a translucent one
// with an opaque mark on it where the glow spreads from everything drawn.
class GlowingFace : public QWidget {
public:
    GlowingFace(bool opaque, qreal blur, QWidget *parent)
        : QWidget(parent)
        , _opaque(opaque) {
        setGeometry(40, 36, 150, 44);
        auto *glow = new GlowEffect(
            blur,
            [](QPainter &p, const QRectF &box) {
                p.setRenderHint(QPainter::Antialiasing);
                p.fillPath(kit::framePath(box, kit::kFrame), Qt::black);
            },
            this);
        glow->setColor(QColor(0x4a, 0xde, 0x80));
        glow->setShapeKey(opaque ? QStringLiteral("frame") : QString());
        setGraphicsEffect(glow);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        kit::paintFrame(p, rect(), QColor(20, 120, 60, _opaque ? 255 : 110), Qt::white,
                        kit::kFrame);
        if (!_opaque) p.fillRect(QRectF(60, 16, 30, 12), Qt::white);
    }

private:
    bool _opaque;
};

// What a window shows of the face and its glow.
QImage renderGlow(bool opaque, qreal blur) {
    QWidget window;
    window.resize(230, 116);
    window.setStyleSheet("background: black");
    new GlowingFace(opaque, blur, &window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    return window.grab().toImage();
}

// A surface that shows only its press wave, kept inside a rounded inner shape.
class RippleSurface : public QWidget {
public:
    RippleSurface()
        : _ripple(this, kit::kButtonRipple) {
        resize(80, 40);
        _shape.addRoundedRect(QRectF(20, 10, 40, 20), 6, 6);
    }
    void press(const QPointF &at) { _ripple.start(at); }
    const QPainterPath &shape() const { return _shape; }
    QImage picture() {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        _ripple.paint(p, _shape, Qt::white);
    }

private:
    kit::Ripple _ripple;
    QPainterPath _shape;
};

// How much of the picture is lit inside and outside a shape.
std::pair<int, int> litInsideAndOutside(const QImage &image, const QPainterPath &shape) {
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++(shape.contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside);
    return {inside, outside};
}

QString referencePath(const QString &name) {
    return qEnvironmentVariable("ORVO_SOURCE_DIR") + QStringLiteral("/tests/ui/data/") + name;
}

} // namespace

class TestKitPainters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    // The shared frame draws exactly what each surface drew by hand: a rounded rectangle or an
    // ellipse half a pixel (or a given inset) inside the outer edge.
    void frameMatchesTheHandDrawnOutline_data() {
        QTest::addColumn<QRectF>("outer");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("border");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<bool>("round");
        QTest::newRow("card") << QRectF(0, 0, 120, 48) << 7.5 << 1.0 << 0.5 << false;
        QTest::newRow("notice, odd size") << QRectF(0, 0, 97, 33) << 8.0 << 1.0 << 0.5 << false;
        QTest::newRow("tile at half a pixel")
            << QRectF(44.5, 12, 32, 32) << 4.0 << 1.0 << 0.5 << false;
        QTest::newRow("badge disc") << QRectF(0, 0, 60, 60) << 0.0 << 1.0 << 0.5 << true;
        QTest::newRow("status ring") << QRectF(0, 0, 56, 56) << 0.0 << 1.5 << 1.0 << true;
    }
    void frameMatchesTheHandDrawnOutline() {
        QFETCH(QRectF, outer);
        QFETCH(qreal, radius);
        QFETCH(qreal, border);
        QFETCH(qreal, inset);
        QFETCH(bool, round);
        const QColor fill(40, 200, 120, 31);
        const QColor line(220, 220, 230);
        const QSize size(140, 70);
        const QImage byHand = canvas(size, [&](QPainter &p) {
            p.setPen(QPen(line, border));
            p.setBrush(fill);
            const QRectF box = outer.adjusted(inset, inset, -inset, -inset);
            if (round)
                p.drawEllipse(box);
            else
                p.drawRoundedRect(box, radius, radius);
        });
        const kit::FrameStyle style{
            .radius = radius, .border = border, .inset = inset, .round = round};
        const QImage shared =
            canvas(size, [&](QPainter &p) { kit::paintFrame(p, outer, fill, line, style); });
        QCOMPARE(shared, byHand);
    }

    // The painter hands the caller's pen and brush back, so what the caller draws next is
    // unchanged by it.
    void frameLeavesThePainterAsItFoundIt() {
        canvas(QSize(40, 40), [](QPainter &p) {
            kit::paintFrame(p, QRectF(0, 0, 40, 40), Qt::red, Qt::blue, kit::kFrame);
            QCOMPARE(p.pen(), QPen(Qt::magenta, 3));
            QCOMPARE(p.brush(), QBrush(Qt::cyan));
        });
    }

    // An icon tile is its frame with the glyph centred at the given side, as the tiles and
    // badges drew it by hand.
    void iconTileMatchesTheHandDrawnTile_data() {
        QTest::addColumn<QRectF>("outer");
        QTest::addColumn<qreal>("icon");
        QTest::addColumn<bool>("round");
        QTest::newRow("transaction tile") << QRectF(0, 0, 32, 32) << 14.0 << false;
        QTest::newRow("quick action, centred at half a pixel")
            << QRectF(36.5, 12, 32, 32) << 18.0 << false;
        QTest::newRow("outcome badge") << QRectF(0, 0, 60, 60) << 30.0 << true;
    }
    void iconTileMatchesTheHandDrawnTile() {
        QFETCH(QRectF, outer);
        QFETCH(qreal, icon);
        QFETCH(bool, round);
        const QColor accent(0x4a, 0xde, 0x80);
        const kit::IconTileColors colors{
            .fill = kit::tinted(accent, 0.12), .border = kit::tinted(accent, 0.30), .icon = accent};
        const QString glyph = QStringLiteral("account_balance_wallet");
        const QSize size(110, 64);
        const QImage byHand = canvas(size, [&](QPainter &p) {
            QColor fill = accent;
            fill.setAlphaF(0.12f);
            QColor frame = accent;
            frame.setAlphaF(0.30f);
            p.setPen(QPen(frame, 1));
            p.setBrush(fill);
            const QRectF box = outer.adjusted(0.5, 0.5, -0.5, -0.5);
            if (round)
                p.drawEllipse(box);
            else
                p.drawRoundedRect(box, 4, 4);
            const qreal side = outer.width();
            MaterialIcon::paint(p,
                                outer.adjusted((side - icon) / 2.0, (side - icon) / 2.0,
                                               -(side - icon) / 2.0, -(side - icon) / 2.0),
                                glyph, accent);
        });
        const kit::IconTileStyle style{.frame = {.radius = 4, .round = round}, .icon = icon};
        const QImage shared =
            canvas(size, [&](QPainter &p) { kit::paintIconTile(p, outer, glyph, colors, style); });
        QCOMPARE(shared, byHand);
    }

    // A closed drop-down field draws as the fields drew it by hand: the frame (thicker in
    // error), the optional leading icon, the arrow and the text cut to the room between them.
    void dropdownMatchesTheHandDrawnField_data() {
        QTest::addColumn<QString>("leading");
        QTest::addColumn<qreal>("border");
        QTest::addColumn<QString>("text");
        QTest::newRow("language picker") << "language" << 1.0 << "English";
        QTest::newRow("long text is cut")
            << "folder" << 1.0 << "A group name far too long for the box it is in";
        QTest::newRow("option field in error") << "" << 2.0 << "\u2014";
    }
    void dropdownMatchesTheHandDrawnField() {
        QFETCH(QString, leading);
        QFETCH(qreal, border);
        QFETCH(QString, text);
        const KitFont font(FontSlot::Mono, 11, 600, 0);
        const QColor fill(0x14, 0x16, 0x18);
        const QColor line(0x2a, 0x2e, 0x33);
        const QColor muted(0x80, 0x86, 0x8c);
        const QColor ink(0xe8, 0xea, 0xec);
        const QSize size(220, 36);
        const int pad = 10;
        const int icon = 14;
        const int gap = 6;
        const QImage byHand = canvas(size, [&](QPainter &p) {
            p.setPen(QPen(line, border));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0, 0, size.width(), size.height())
                                  .adjusted(border / 2, border / 2, -border / 2, -border / 2),
                              4, 4);
            const qreal iconTop = (size.height() - icon) / 2.0;
            if (!leading.isEmpty())
                MaterialIcon::paint(p, QRectF(pad, iconTop, icon, icon), leading, muted);
            const QRectF arrow(size.width() - pad - icon, iconTop, icon, icon);
            MaterialIcon::paint(p, arrow, QStringLiteral("arrow_drop_down"), muted);
            const qreal left = leading.isEmpty() ? pad : pad + icon + gap;
            const QRectF box(left, 0, arrow.left() - gap - left, size.height());
            p.setFont(font.font());
            p.setPen(ink);
            p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                       font.metrics().elidedText(text, Qt::ElideRight, box.width()));
        });
        const kit::DropdownLook look{.fill = fill,
                                     .border = line,
                                     .borderWidth = border,
                                     .leadingIcon = leading,
                                     .iconColor = muted,
                                     .arrowColor = muted,
                                     .textColor = ink};
        const kit::DropdownStyle style{.radius = 4, .paddingH = pad, .icon = icon, .gap = gap};
        const QImage shared = canvas(size, [&](QPainter &p) {
            kit::paintDropdownField(p, QRectF(QPointF(0, 0), size), text, font, look, style);
        });
        QCOMPARE(shared, byHand);
    }

    // A press wave grows from the press, stays inside the shape it is given and fades out.
    void rippleStaysInsideItsShapeAndFades() {
        Motion::setReduced(false);
        const auto reducedAgain = qScopeGuard([] { Motion::setReduced(true); });
        RippleSurface surface;
        surface.press(QPointF(40, 20));
        QTRY_VERIFY(litInsideAndOutside(surface.picture(), surface.shape()).first > 100);
        QCOMPARE(litInsideAndOutside(surface.picture(), surface.shape()).second, 0);
        QTRY_COMPARE(litInsideAndOutside(surface.picture(), surface.shape()).first, 0);
    }

    // The glow looks as it did when Qt's drop-shadow blur made it: every channel within a few
    // levels of the stored picture, and the glow reaching exactly as far.
    void glowMatchesTheStoredPicture_data() {
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<QString>("reference");
        QTest::newRow("cached frame glow") << true << 24.0 << "glow_frame.png";
        QTest::newRow("glow of the whole drawing") << false << 24.0 << "glow_drawing.png";
        QTest::newRow("narrow glow") << true << 3.0 << "glow_frame_narrow.png";
    }
    void glowMatchesTheStoredPicture() {
        QFETCH(bool, opaque);
        QFETCH(qreal, blur);
        QFETCH(QString, reference);
        QPixmapCache::clear();
        const QImage expected =
            QImage(referencePath(reference)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        const QImage actual = renderGlow(opaque, blur).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(actual.size(), expected.size());
        int worst = 0;
        QRect litExpected;
        QRect litActual;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y);
                const QRgb e = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(e)),
                                  std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
                if (qGreen(e) > 0) litExpected |= QRect(x, y, 1, 1);
                if (qGreen(a) > 0) litActual |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("differs by %1 levels").arg(worst)));
        QCOMPARE(litActual, litExpected);
    }
};

QTEST_MAIN(TestKitPainters)
#include "tst_kit_painters.moc"
