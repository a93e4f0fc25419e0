/*
 * Tests the page scaffold: how the scrolling column is sized and centred for a window width, and
 * how the title bar places its title with and without a back arrow. The tests build a small Page
 * whose stack opens on a blank widget, with the column second, so a test can choose when the
 * column comes into view. Expected geometry comes from the data rows or the title bar's constants.
 */
#include "ui_fixture.h"

#include "widgets/icon_button.h"
#include "widgets/page.h"
#include "widgets/page_column.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvo;

namespace {

// A page under test: a title bar and a stack whose second page is the column.
class TestPage : public Page {
public:
    TestPage(const PageColumnStyle &style, std::function<void()> onBack)
        : column(new QWidget)
        , scroll(new PageColumn(column, style))
        , stack(new QStackedWidget) {
        addTitleBar(std::move(onBack));
        // The column has no content, so it is given some height of its own.
        column->setMinimumHeight(40);
        stack->addWidget(new QWidget);
        stack->addWidget(scroll);
        setBody(stack);
    }

    // Members are initialised in the order they are declared, and scroll is built from column, so
    // column has to stay first.
    QWidget *column;
    PageColumn *scroll;
    QStackedWidget *stack;
};

} // namespace

class TestPageScaffold : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    // Narrow windows (below 840) pad by 16 or 20 and use the whole width; wide ones pad by 24 or
    // 32 and stop at the style's maximum.
    void columnFitsTheWindow_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("maxWide");
        QTest::addColumn<int>("maxNarrow");
        QTest::addColumn<int>("sidesWide");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        // 420 less 16 on both sides leaves 388. QWIDGETSIZE_MAX stands for no maximum.
        QTest::newRow("narrow: whole width") << 420 << 440 << QWIDGETSIZE_MAX << 1 << 388 << 16;
        // The narrow maximum of 520 applies here, not the wide one of 420; the remaining 180 is
        // split into 90 on each side.
        QTest::newRow("narrow: own maximum") << 700 << 420 << 520 << 2 << 520 << 90;
        QTest::newRow("wide: maximum, centred")
            << 1280 << 640 << QWIDGETSIZE_MAX << 1 << 640 << 320;
        // 2000 does not fit, so the padding decides: 900 - 2 * 24 = 852. With sidesWide at 2 the
        // next row has 900 - 2 * 48 = 804.
        QTest::newRow("wide: less room than the maximum")
            << 900 << 2000 << QWIDGETSIZE_MAX << 1 << 852 << 24;
        QTest::newRow("wide: doubled sides") << 900 << 2000 << QWIDGETSIZE_MAX << 2 << 804 << 48;
    }
    void columnFitsTheWindow() {
        QFETCH(int, windowWidth);
        QFETCH(int, maxWide);
        QFETCH(int, maxNarrow);
        QFETCH(int, sidesWide);
        QFETCH(int, width);
        QFETCH(int, left);
        TestPage page({.maxWide = maxWide, .maxNarrow = maxNarrow, .sidesWide = sidesWide},
                      nullptr);
        page.stack->setCurrentIndex(1);
        page.resize(windowWidth, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(page.column->width(), width);
        // The left edge is measured in the viewport, so it includes both the padding and the
        // centring.
        QCOMPARE(page.column->mapTo(page.scroll->viewport(), QPoint()).x(), left);
    }

    // A column laid out while its page was hidden is fitted once its scroll area gets its size.
    void columnLaidOutWhileHiddenIsFittedWhenShown() {
        TestPage page({.maxWide = 640}, nullptr);
        page.resize(420, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The window grows while the blank page is current, so the column is still hidden when the
        // width changes from narrow to wide.
        page.resize(1280, 600);
        page.stack->setCurrentIndex(1);
        QTRY_COMPARE(page.column->width(), 640);
    }

    void titleBarBackArrow_data() {
        QTest::addColumn<bool>("withBack");
        QTest::addColumn<int>("titleLeft");
        QTest::newRow("plain") << false << kTitleBar.marginStart;
        // The margins and the gap follow kTitleBar, but the 40 is written out and has to be
        // changed by hand if the bar's layout changes.
        QTest::newRow("with back arrow") << true << kTitleBar.marginBack + 40 + kTitleBar.gap;
    }
    void titleBarBackArrow() {
        QFETCH(bool, withBack);
        QFETCH(int, titleLeft);
        int backs = 0;
        // An empty function means a page without a back arrow, so backButton() is null in the
        // plain row and the test returns before clicking it. The counter is declared before the
        // page because the callback refers to it.
        TestPage page({.maxWide = 640},
                      withBack ? std::function<void()>([&backs] { ++backs; }) : nullptr);
        page.titleBar()->setTitle(QStringLiteral("Orders"));
        page.resize(420, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.titleBar()->height(), kTitleBar.height);
        QCOMPARE(page.titleBar()->title(), QStringLiteral("Orders"));
        QCOMPARE(page.titleBar()->backButton() != nullptr, withBack);
        // Takes a label from the bar without naming it, which relies on the title being the only
        // QLabel there.
        auto *title = page.titleBar()->findChild<QLabel *>();
        QCOMPARE(title->x(), titleLeft);
        if (!withBack) return;
        page.titleBar()->backButton()->click();
        QCOMPARE(backs, 1);
    }
};

QTEST_MAIN(TestPageScaffold)
#include "tst_page.moc"
