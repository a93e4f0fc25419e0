#include "coro_wait.h"
#include "panel_sim.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/orvo_app_state.h"
#include "app/router.h"
#include "app/startup.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"
#include "screens/home/home_screen.h"
#include "screens/home/recent_orders.h"
#include "screens/login/login_screen.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_screen.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;

// Signing in, reading the dashboard and finding a service in the catalogue, against the real
// stand-in panel.
class TestCatalogueJourneys : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    test::PanelSim _sim;
    std::unique_ptr<OrvoApp> _app;

    QString location() { return _app->state().router().location(); }

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        QString error;
        QVERIFY2(_sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error),
                 qPrintable(error));
    }

    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        SessionManager::instance().saveServerUrl(_sim.baseUrl());
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        LocaleManager::instance().init();
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(1280, 800);
        _app->show();
    }

    void cleanup() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void signInReadTheDashboardSearchAndOpenAService() {
        QCOMPARE(location(), QStringLiteral("/login"));
        auto *login = qobject_cast<LoginScreen *>(_app->currentPage());
        QVERIFY(login);
        const auto fields = login->findChildren<TerminalFieldRow *>();
        fields.at(0)->editor()->setText(QStringLiteral("demo"));
        fields.at(1)->editor()->setText(QStringLiteral("demo1234"));
        QTest::keyClick(fields.at(1)->editor(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/home"), 15000);

        auto *home = qobject_cast<HomeScreen *>(_app->currentPage());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 15000);
        QVERIFY(home->profile());
        QCOMPARE(home->findChild<GradientBalanceCard *>()->amount()->parts().integer,
                 QString::number(qint64(home->profile()->balance)));
        QVERIFY(!home->orders().isEmpty());
        QCOMPARE(home->findChildren<OrderRow *>().size(), home->orders().size());
        QVERIFY(home->orders().size() <= 5);

        _app->state().router().go(QStringLiteral("/services"));
        auto *services = qobject_cast<ServicesScreen *>(_app->currentPage());
        QVERIFY(services);
        QTRY_VERIFY_WITH_TIMEOUT(!services->isLoading() && !services->services().isEmpty(), 15000);
        TerminalFieldRow *search = services->searchField();
        search->editor()->setText(QStringLiteral("Pixel"));
        QTest::keyClick(search->editor(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            !services->isLoading() && !services->services().isEmpty() &&
                services->services().first().name.contains(QLatin1String("Pixel")),
            15000);
        for (const ServiceItem &service : services->services())
            QVERIFY2(service.name.contains(QLatin1String("Pixel")), qPrintable(service.name));

        ServiceCollection *grid = services->collection();
        QTRY_VERIFY(grid->builtCount() > 0);
        auto *card = qobject_cast<ServiceCard *>(grid->entry(0));
        QVERIFY(card);
        const qint64 id = services->services().first().id;
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(location(), QStringLiteral("/place-order/") + QString::number(id));
        // Going back finds the catalogue as it was left.
        _app->state().router().pop();
        QCOMPARE(_app->currentPage(), services);
        QCOMPARE(services->searchField()->text(), QStringLiteral("Pixel"));
    }
};

QTEST_MAIN(TestCatalogueJourneys)
#include "tst_catalogue_journeys.moc"
