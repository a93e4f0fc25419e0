#include "e2e_app.h"

#include "context/router.h"
#include "data/repositories/session_manager.h"
#include "screens/home/home_screen.h"
#include "screens/home/recent_orders.h"
#include "screens/login/login_screen.h"
#include "screens/place_order/place_order_screen.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_screen.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QLineEdit>
#include <QtTest>

using namespace orvo;

// Signing in, reading the dashboard and finding a service in the catalogue, against the real
// stand-in panel.
class TestCatalogueJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;

    QString location() { return _e2e.location(); }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
    }

    void init() {
        _e2e.installStores();
        // The address is saved once the stores are in place and before the launch, so the app
        // already finds it when it starts.
        SessionManager::instance().saveServerUrl(_e2e.sim().baseUrl());
        _e2e.launch();
    }

    void cleanup() { _e2e.close(); }

    void signInReadTheDashboardSearchAndOpenAService() {
        QCOMPARE(location(), QStringLiteral("/login"));
        auto *login = _e2e.page<LoginScreen>();
        QVERIFY(login);
        // The rows are told apart by position alone: 0 takes the user name and 1 the password, so
        // a row added above them would shift both.
        const auto fields = login->findChildren<TerminalFieldRow *>();
        fields.at(0)->editor()->setText(QStringLiteral("demo"));
        fields.at(1)->editor()->setText(QStringLiteral("demo1234"));
        QTest::keyClick(fields.at(1)->editor(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/home"), 15000);

        auto *home = _e2e.page<HomeScreen>();
        QVERIFY(home);
        // The route changes before the data is in, so the profile and the orders are read only
        // after loading has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 15000);
        QVERIFY(home->profile());
        // The card keeps the whole part of the amount on its own. The cast cuts off the fraction,
        // so a balance of 12.75 is compared as "12".
        QCOMPARE(home->findChild<GradientBalanceCard *>()->amount()->parts().integer,
                 QString::number(qint64(home->profile()->balance)));
        QVERIFY(!home->orders().isEmpty());
        QCOMPARE(home->findChildren<OrderRow *>().size(), home->orders().size());
        QVERIFY(home->orders().size() <= 5);

        _e2e.router().go(QStringLiteral("/services"));
        auto *services = _e2e.page<ServicesScreen>();
        QVERIFY(services);
        // An empty list that is not loading may simply not have been asked for yet, so both
        // conditions are needed.
        QTRY_VERIFY_WITH_TIMEOUT(
            !services->flow().isLoading() && !services->flow().services().isEmpty(), 15000);
        TerminalFieldRow *search = services->searchField();
        search->editor()->setText(QStringLiteral("Pixel"));
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // The unfiltered list is not empty either. Looking at the first name keeps the wait from
        // ending on the old list before the search is answered.
        QTRY_VERIFY_WITH_TIMEOUT(
            !services->flow().isLoading() && !services->flow().services().isEmpty() &&
                services->flow().services().first().name.contains(QLatin1String("Pixel")),
            15000);
        for (const ServiceItem &service : services->flow().services())
            QVERIFY2(service.name.contains(QLatin1String("Pixel")), qPrintable(service.name));

        ServiceCollection *grid = services->collection();
        // Cards are built separately from the loaded list, so entry 0 is asked for only once
        // something has been built.
        QTRY_VERIFY(grid->builtCount() > 0);
        auto *card = qobject_cast<ServiceCard *>(grid->entry(0));
        QVERIFY(card);
        const qint64 id = services->flow().services().first().id;
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(location(), QStringLiteral("/place-order/") + QString::number(id));
        // Going back finds the catalogue as it was left.
        _e2e.router().pop();
        // This compares pointers: the same screen object has to come back, not a new one with the
        // same content.
        QCOMPARE(_e2e.app()->currentPage(), services);
        QCOMPARE(services->searchField()->text(), QStringLiteral("Pixel"));
    }

    // The panel's logo addresses load: the card and the order form show the picture, not the
    // initials that stand in for a logo that cannot be loaded.
    void cardsAndTheOrderFormShowTheServiceLogo() {
        QVERIFY(
            !_e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234")).isEmpty());
        // The app that init() launched started without a session, so it is closed and launched
        // again to start with the remembered one.
        _e2e.close();
        _e2e.launch();
        _e2e.router().go(QStringLiteral("/services"));
        auto *services = _e2e.page<ServicesScreen>();
        QVERIFY(services);
        QTRY_VERIFY_WITH_TIMEOUT(
            !services->flow().isLoading() && !services->flow().services().isEmpty(), 15000);
        QTRY_VERIFY(services->collection()->builtCount() > 0);
        auto *card = qobject_cast<ServiceCard *>(services->collection()->entry(0));
        QVERIFY(card);
        auto *cardLogo = card->findChild<TerminalSvcLogo *>();
        QVERIFY(cardLogo);
        // The end of loading does not tell how it ended, which is why the picture itself is
        // checked next.
        QTRY_VERIFY_WITH_TIMEOUT(!cardLogo->isLoading(), 15000);
        QVERIFY(cardLogo->showsImage());

        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        auto *form = _e2e.page<PlaceOrderScreen>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<TerminalSvcLogo *>(), 15000);
        auto *formLogo = form->findChild<TerminalSvcLogo *>();
        QTRY_VERIFY_WITH_TIMEOUT(!formLogo->isLoading(), 15000);
        QVERIFY(formLogo->showsImage());
    }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// it.
QTEST_MAIN(TestCatalogueJourneys)
#include "tst_catalogue_journeys.moc"
