/*
 * Works the signed-in window by keys: shortcuts that switch sections, search and refresh, and the
 * order in which Tab visits a page. The tests take their window size, and where needed the route,
 * from data tables, so the same steps run in a wide and a narrow window. launchActive() stores the
 * session, starts the app at that size and waits for the window to become active. For the Tab
 * order, tabChain() collects the widgets and outOfVisualOrder() compares their places on screen,
 * answering an empty string when all is well.
 */
#include "e2e_app.h"

#include "context/router.h"
#include "screens/login/login_screen.h"
#include "screens/orders/orders_screen.h"
#include "screens/services/services_screen.h"
#include "screens/setup/setup_screen.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace orvo;

namespace {

// The shown refreshable list of the current page.
PullRefreshArea *shownList(QWidget *root) {
    // Hidden areas are passed over, and null is answered while none is visible, so callers have to
    // wait for a result.
    for (auto *area : root->findChildren<PullRefreshArea *>())
        if (area->isVisible()) return area;
    return nullptr;
}

// The widgets Tab visits inside `screen`, in the order it visits them.
QList<QWidget *> tabChain(QWidget *screen) {
    // Qt's focus chain is a ring through the whole window, so the walk starts after `screen` and
    // ends on returning to it. Widgets outside `screen` are passed over.
    QList<QWidget *> chain;
    QWidget *start = screen->nextInFocusChain();
    for (QWidget *w = start; w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
        // A widget with a focus proxy hands its focus to another widget, so it is no stop of its
        // own.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        // Ends the walk if it comes round to a widget already listed.
        if (chain.contains(w)) break;
        chain << w;
    }
    return chain;
}

QString describe(const QWidget *w) {
    return QStringLiteral("%1 '%2' at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName())
        .arg(w->mapToGlobal(QPoint()).x())
        .arg(w->mapToGlobal(QPoint()).y());
}

// Tab moves top to bottom, and left to right within a row (rows share their vertical middle
// within a few pixels).
QString outOfVisualOrder(const QList<QWidget *> &chain) {
    for (int i = 1; i < chain.size(); ++i) {
        // Global positions are used because the widgets may have different parents, whose own
        // coordinates could not be compared.
        const QRect a(chain.at(i - 1)->mapToGlobal(QPoint()), chain.at(i - 1)->size());
        const QRect b(chain.at(i)->mapToGlobal(QPoint()), chain.at(i)->size());
        // Overlapping heights also make a row. A field at top 100 and 40 high ends at 139, so a
        // button at top 130 shares its row and only their left edges count.
        const bool sameRow = qAbs(a.center().y() - b.center().y()) <= 8 ||
                             (b.top() < a.bottom() && a.top() < b.bottom());
        // Equal edges count as being in order.
        const bool inOrder = sameRow ? b.left() >= a.left() : b.top() >= a.top();
        if (!inOrder)
            return describe(chain.at(i - 1)) + QStringLiteral(" then ") + describe(chain.at(i));
    }
    return {};
}

} // namespace

// The signed-in window driven from the keyboard alone.
class TestKeyboardJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    QString _token;

    void launchActive(QSize size) {
        _e2e.storeSession(_token, QStringLiteral("demo"));
        _e2e.launch(size);
        // Activation is up to the window system and may come later. Shortcuts and keyboard focus
        // depend on it, so no key is sent before the wait below.
        _e2e.app()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_e2e.app()));
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
    }

    void init() {
        _token = _e2e.freshDemoToken();
        QVERIFY(!_token.isEmpty());
    }

    void cleanup() { _e2e.close(); }

    void ctrlDigitsSwitchSectionsAndCtrlFSearches_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(420, 860);
    }
    void ctrlDigitsSwitchSectionsAndCtrlFSearches() {
        QFETCH(QSize, size);
        launchActive(size);
        // Home comes last because a signed-in launch already starts there; asked for first, it
        // would pass without any move.
        const QStringList sections{"/services", "/orders", "/wallet", "/profile", "/home"};
        const QList<Qt::Key> keys{Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_1};
        for (int i = 0; i < sections.size(); ++i) {
            QTest::keyClick(_e2e.app(), keys.at(i), Qt::ControlModifier);
            QTRY_COMPARE(_e2e.location(), sections.at(i));
        }

        // The loop ended on the home page, so the catalogue is opened again before its search is
        // tried.
        QTest::keyClick(_e2e.app(), Qt::Key_2, Qt::ControlModifier);
        QTRY_VERIFY(_e2e.page<ServicesScreen>());
        QTest::keyClick(_e2e.app(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(_e2e.page<ServicesScreen>()->searchField()->editor()->hasFocus());

        QTest::keyClick(_e2e.app(), Qt::Key_3, Qt::ControlModifier);
        QTRY_VERIFY(_e2e.page<OrdersScreen>());
        QTest::keyClick(_e2e.app(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(_e2e.page<OrdersScreen>()->searchField()->editor()->hasFocus());
    }

    void f5RefreshesEveryListInEveryLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("route");
        // Four routes in two sizes make eight rows, named like "wide /home".
        for (const char *route : {"/home", "/services", "/orders", "/wallet"}) {
            QTest::addRow("wide %s", route) << QSize(1280, 800) << QString::fromLatin1(route);
            QTest::addRow("narrow %s", route) << QSize(420, 860) << QString::fromLatin1(route);
        }
    }
    void f5RefreshesEveryListInEveryLayout() {
        QFETCH(QSize, size);
        QFETCH(QString, route);
        launchActive(size);
        _e2e.router().go(route);
        QTRY_COMPARE(_e2e.location(), route);
        PullRefreshArea *list = nullptr;
        // The assignment is part of the condition, so each retry looks again and `list` ends up
        // holding the area that was found.
        QTRY_VERIFY((list = shownList(_e2e.app())));
        // The first load has to be over, so that the spy starts on a list at rest.
        QTRY_VERIFY_WITH_TIMEOUT(!list->refreshing(), 15000);
        QSignalSpy asked(list, &PullRefreshArea::refreshRequested);
        QTest::keyClick(_e2e.app(), Qt::Key_F5);
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!list->refreshing(), 15000); // the screen ran it to its end
        QTest::keyClick(_e2e.app(), Qt::Key_R, Qt::ControlModifier);
        // The spy counts from its creation, so 2 means one request from F5 and one from Ctrl+R.
        QCOMPARE(asked.size(), 2);
    }

    void tabFollowsTheLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("route");
        // The plain literal is stored as a QString, which is the type of the column.
        QTest::newRow("sign-in, wide") << QSize(1280, 800) << "/login";
        QTest::newRow("sign-in, narrow") << QSize(420, 860) << "/login";
        QTest::newRow("setup, narrow") << QSize(420, 860) << "/setup";
        QTest::newRow("orders, wide") << QSize(1280, 800) << "/orders";
        QTest::newRow("orders, narrow") << QSize(420, 860) << "/orders";
    }
    void tabFollowsTheLayout() {
        QFETCH(QSize, size);
        QFETCH(QString, route);
        launchActive(size);
        _e2e.router().go(route);
        QTRY_COMPARE(_e2e.location(), route);
        QWidget *page = _e2e.app()->currentPage();
        QVERIFY(page);
        QTest::qWait(200); // let the page lay itself out
        const QList<QWidget *> chain = tabChain(page);
        // outOfVisualOrder() compares neighbours, so an empty chain or a single widget would pass
        // unseen. At least three widgets make two comparisons.
        QVERIFY2(chain.size() >= 3, qPrintable(QString::number(chain.size())));
        const QString wrong = outOfVisualOrder(chain);
        // The message names the first wrong pair with class, accessible name and position.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(TestKeyboardJourneys)
#include "tst_keyboard_journeys.moc"
