#include "coro_wait.h"
#include "panel_sim.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/orvo_app_state.h"
#include "app/router.h"
#include "app/startup.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"
#include "screens/login/login_screen.h"
#include "screens/login/remember_me_toggle.h"
#include "screens/login/two_fa_dialog.h"
#include "screens/setup/setup_screen.h"
#include "widgets/desktop_sidebar.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;

// The main journeys through the whole client, against the real stand-in panel.
class TestUserJourneys : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    test::PanelSim _sim;
    MemoryPreferencesStore *_prefs = nullptr;
    std::unique_ptr<OrvoApp> _app;

    // What main() does after the language: restore the stored session, then open the window.
    void launch() {
        LocaleManager::instance().init();
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(1280, 800);
        _app->show();
    }

    // Quits and starts again with the same stores, as a new process would find them.
    void restart() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        launch();
    }

    QString location() { return _app->state().router().location(); }

    static void submit(TerminalFieldRow *field, const QString &text) {
        field->editor()->setText(text);
        QTest::keyClick(field->editor(), Qt::Key_Return);
    }

    // A stored, remembered session of `user`, as a previous run would leave it.
    void rememberSession(const QString &user, const QString &password) {
        const QString token = _sim.signIn(user, password);
        QVERIFY(!token.isEmpty());
        SessionManager::instance().saveServerUrl(_sim.baseUrl());
        test::await(SessionManager::instance().saveSession(token, user));
    }

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        QString error;
        QVERIFY2(_sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error),
                 qPrintable(error));
    }

    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        _prefs = prefs.get();
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
    }

    void cleanup() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _sim.control(QStringLiteral("/min-version"),
                     QJsonObject{{QStringLiteral("version"), QStringLiteral("4.0.2.8")}});
    }

    void firstStartConnectsSignsInWithSecondFactorAndIsRemembered() {
        launch();
        QCOMPARE(location(), QStringLiteral("/setup"));
        auto *setup = qobject_cast<SetupScreen *>(_app->currentPage());
        QVERIFY(setup);
        submit(setup->findChild<TerminalFieldRow *>(), _sim.baseUrl() + QStringLiteral("/"));
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/login"), 15000);
        QCOMPARE(SessionManager::instance().getServerUrl(), _sim.baseUrl());

        auto *login = qobject_cast<LoginScreen *>(_app->currentPage());
        QVERIFY(login);
        login->findChild<RememberMeToggle *>()->setChecked(true);
        const auto fields = login->findChildren<TerminalFieldRow *>();
        fields.at(0)->editor()->setText(QStringLiteral("secure"));
        submit(fields.at(1), QStringLiteral("secure1234"));
        QTRY_VERIFY_WITH_TIMEOUT(login->findChild<TwoFaDialog *>(), 15000);
        auto *dialog = login->findChild<TwoFaDialog *>();
        submit(dialog->findChild<TerminalFieldRow *>(), _sim.currentTotp(QStringLiteral("secure")));
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/home"), 15000);
        QVERIFY(_app->shell());

        restart();
        QCOMPARE(location(), QStringLiteral("/home"));
        QVERIFY(ApiClient::instance().hasToken());
    }

    void expiredTokenSendsTheNextRequestToSignIn() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        launch();
        QCOMPARE(location(), QStringLiteral("/home"));
        QCOMPARE(_sim.control(QStringLiteral("/users/demo/expire-tokens")).status, 200);
        ApiService api;
        QVERIFY_THROWS_EXCEPTION(ApiException, test::await(api.getProfile()));
        QTRY_COMPARE(location(), QStringLiteral("/login"));
        QCOMPARE(test::await(SessionManager::instance().getToken()), std::nullopt);
        QCOMPARE(SessionManager::instance().getServerUrl(), _sim.baseUrl());
    }

    void olderClientThanTheServerWantsShowsTheUpdateScreen() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        const auto gate =
            _sim.control(QStringLiteral("/min-version"),
                         QJsonObject{{QStringLiteral("version"), QStringLiteral("9.0")}});
        QVERIFY2(gate.status == 200, gate.body.constData());
        launch();
        // The start-up's own background requests meet the version gate.
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/update-required"), 15000);
        QCOMPARE(_app->state().router().pages().size(), size_t(1));
    }

    void changeServerClearsEverythingAndReturnsToSetup() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        _prefs->setValue(QStringLiteral("app_theme_mode"), QStringLiteral("light"));
        launch();
        QCOMPARE(location(), QStringLiteral("/home"));
        Q_EMIT _app->findChild<DesktopSidebar *>()->changeServerRequested();
        QTRY_COMPARE(location(), QStringLiteral("/setup"));
        QVERIFY(_prefs->values().isEmpty());
        QVERIFY(!ApiClient::instance().hasToken());
        restart();
        QCOMPARE(location(), QStringLiteral("/setup"));
    }
};

QTEST_MAIN(TestUserJourneys)
#include "tst_user_journeys.moc"
