/*
 * Takes the client through its main session changes: first setup and sign-in, an expired token, a
 * version the server no longer accepts, and a change of server. One panel serves the whole class,
 * while each test installs its own stores and launches its own window. Tests that need a signed-in
 * user store a session before the launch. Restarting within a test keeps its stores, which shows
 * what the client really remembers.
 */
#include "coro_wait.h"
#include "e2e_app.h"

#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "screens/login/login_screen.h"
#include "screens/login/remember_me_toggle.h"
#include "screens/login/two_fa_dialog.h"
#include "screens/setup/setup_screen.h"
#include "widgets/desktop_sidebar.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QtTest>

using namespace orvo;

// The main journeys through the whole client, against the real stand-in panel.
class TestUserJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;

    QString location() { return _e2e.location(); }

    // Return in the editor confirms the field, as it would for a user, so no button has to be
    // looked up.
    static void submit(TerminalFieldRow *field, const QString &text) {
        field->editor()->setText(text);
        QTest::keyClick(field->editor(), Qt::Key_Return);
    }

    // Wraps the check for tests that need the session but not its token.
    void rememberSession(const QString &user, const QString &password) {
        QVERIFY(!_e2e.rememberSession(user, password).isEmpty());
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
    }

    void init() { _e2e.installStores(); }

    // The panel outlives the tests, so the minimum version raised by one of them is put back for
    // the next.
    void cleanup() {
        _e2e.close();
        _e2e.sim().control(QStringLiteral("/min-version"),
                           QJsonObject{{QStringLiteral("version"), QStringLiteral("4.0.2.8")}});
    }

    void firstStartConnectsSignsInWithSecondFactorAndIsRemembered() {
        _e2e.launch();
        QCOMPARE(location(), QStringLiteral("/setup"));
        auto *setup = _e2e.page<SetupScreen>();
        QVERIFY(setup);
        // The address is entered with a trailing slash, and the comparison below expects it to be
        // stored without one.
        submit(setup->findChild<TerminalFieldRow *>(), _e2e.sim().baseUrl() + QStringLiteral("/"));
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/login"), 15000);
        QCOMPARE(SessionManager::instance().getServerUrl(), _e2e.sim().baseUrl());

        auto *login = _e2e.page<LoginScreen>();
        QVERIFY(login);
        login->findChild<RememberMeToggle *>()->setChecked(true);
        const auto fields = login->findChildren<TerminalFieldRow *>();
        fields.at(0)->editor()->setText(QStringLiteral("secure"));
        submit(fields.at(1), QStringLiteral("secure1234"));
        QTRY_VERIFY_WITH_TIMEOUT(login->findChild<TwoFaDialog *>(), 15000);
        auto *dialog = login->findChild<TwoFaDialog *>();
        // Read only now that the dialog is open, because the code changes with time.
        submit(dialog->findChild<TerminalFieldRow *>(),
               _e2e.sim().currentTotp(QStringLiteral("secure")));
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/home"), 15000);
        QVERIFY(_e2e.app()->shell());

        // The same stores with a new window: landing on the home page shows that the session was
        // remembered, with no second sign-in.
        _e2e.restart();
        QCOMPARE(location(), QStringLiteral("/home"));
        QVERIFY(ApiClient::instance().hasToken());
    }

    void expiredTokenSendsTheNextRequestToSignIn() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        _e2e.launch();
        QCOMPARE(location(), QStringLiteral("/home"));
        // Expires the tokens on the panel only; the client still believes it is signed in until
        // its next request.
        QCOMPARE(_e2e.sim().control(QStringLiteral("/users/demo/expire-tokens")).status, 200);
        ApiService api;
        // Any call that needs the token would do. Its failure must reach the caller as an
        // exception and also send the window to sign-in.
        QVERIFY_THROWS_EXCEPTION(ApiException, test::await(api.getProfile()));
        QTRY_COMPARE(location(), QStringLiteral("/login"));
        // Only the token is dropped. The server's address stays, so the user returns to sign-in
        // and not to setup.
        QCOMPARE(test::await(SessionManager::instance().getToken()), std::nullopt);
        QCOMPARE(SessionManager::instance().getServerUrl(), _e2e.sim().baseUrl());
    }

    void olderClientThanTheServerWantsShowsTheUpdateScreen() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        // Raised before the launch, so that the first requests of the start already meet it.
        const auto gate =
            _e2e.sim().control(QStringLiteral("/min-version"),
                               QJsonObject{{QStringLiteral("version"), QStringLiteral("9.0")}});
        QVERIFY2(gate.status == 200, gate.body.constData());
        _e2e.launch();
        // The start-up's own background requests meet the version gate.
        QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/update-required"), 15000);
        // The update page must stand alone, with no page beneath it to go back to.
        QCOMPARE(_e2e.router().pages().size(), size_t(1));
    }

    void changeServerClearsEverythingAndReturnsToSetup() {
        rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        // A preference that has nothing to do with the session: if it is gone as well, the whole
        // store was cleared and not just the sign-in data.
        _e2e.preferences()->setValue(QStringLiteral("app_theme_mode"), QStringLiteral("light"));
        _e2e.launch();
        QCOMPARE(location(), QStringLiteral("/home"));
        // Emitting the signal replaces the click in the sidebar.
        Q_EMIT _e2e.app()->findChild<DesktopSidebar *>()->changeServerRequested();
        QTRY_COMPARE(location(), QStringLiteral("/setup"));
        QVERIFY(_e2e.preferences()->values().isEmpty());
        QVERIFY(!ApiClient::instance().hasToken());
        // A new start must also find no server, so the clearing reached the stores and not only
        // the running window.
        _e2e.restart();
        QCOMPARE(location(), QStringLiteral("/setup"));
    }
};

QTEST_MAIN(TestUserJourneys)
#include "tst_user_journeys.moc"
