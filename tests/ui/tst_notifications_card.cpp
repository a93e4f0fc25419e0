/*
 * Runs the notifications card against a real OrderWatch taken from a fresh OrvoAppState, with
 * preferences and secrets held in memory. Each test clicks the card's switches or interval bar,
 * then reads the result from the card or from the watch's settings. A restart is played by calling
 * cleanup and open again within one test: the stores installed by init stay in place, so what
 * comes back was read from them.
 */
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/profile/notifications_card.h"
#include "ui_fixture.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal/terminal_switch.h"

#include <QtTest>

#include <memory>

using namespace orvo;

// The profile's notifications card drives the order watch's settings and keeps them.
class NotificationsCardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OrvoAppState> _state;
    // Declared after _state, so it is destroyed first: the card is built on the order watch that
    // the state provides.
    std::unique_ptr<NotificationsCard> _card;

    void open() {
        _state = std::make_unique<OrvoAppState>();
        _card = std::make_unique<NotificationsCard>(_state->orderWatch());
        _card->resize(400, _card->sizeHint().height());
        _card->show();
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
    }

    // Also called inside tests to end one run of the app. It leaves the installed stores alone,
    // which is what lets settings outlive it.
    void cleanup() {
        _card.reset();
        _state.reset();
    }

    void onByDefaultEveryMinute() {
        open();
        QVERIFY(_card->notifySwitch()->isChecked());
        QCOMPARE(_card->intervalBar()->selected(), QStringLiteral("1"));
    }

    // Staying in the tray is offered only while notifications are on; the choice made is kept
    // meanwhile and comes back with them.
    void theTraySwitchIsOfferedOnlyWithNotifications() {
        open();
        QVERIFY(_card->traySwitch()->isVisible());
        QTest::mouseClick(_card->traySwitch(), Qt::LeftButton);
        QTest::mouseClick(_card->notifySwitch(), Qt::LeftButton);
        QVERIFY(!_card->traySwitch()->isVisible());
        QVERIFY(_state->orderWatch().settings().keepInTray);

        cleanup();
        open();
        // Notifications were kept switched off, so the reopened card starts without the tray
        // switch.
        QVERIFY(!_card->traySwitch()->isVisible());
        QTest::mouseClick(_card->notifySwitch(), Qt::LeftButton);
        QVERIFY(_card->traySwitch()->isVisible());
        QVERIFY(_card->traySwitch()->isChecked());
    }

    void choicesReachTheWatchAndSurviveARestart() {
        open();
        QTest::mouseClick(_card->notifySwitch(), Qt::LeftButton);
        QVERIFY(!_state->orderWatch().settings().notify);
        TerminalSeg *bar = _card->intervalBar();
        // Segment 2, counted from 0, is the five-minute choice.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->segmentRect(2).center().toPoint());
        QCOMPARE(_state->orderWatch().settings().intervalMinutes, 5);
        QCOMPARE(bar->selected(), QStringLiteral("5"));

        cleanup();
        open();
        QVERIFY(!_card->notifySwitch()->isChecked());
        QCOMPARE(_card->intervalBar()->selected(), QStringLiteral("5"));
    }
};

QTEST_MAIN(NotificationsCardTest)
#include "tst_notifications_card.moc"
