/*
 * Runs this same program twice over: as the test, and as a child process that plays the user. The
 * test starts the simulated panel and launches the child with two environment variables, which
 * make main() run Journey instead of the tests. The child goes through setup, sign-in, order and
 * deposit, then writes its token and one-time code to a file. After it exits, the test searches
 * its output and preferences for those values and the password. Each run has its own temporary
 * folder, and the whole check is repeated with debug logging on.
 */
#include "coro_wait.h"
#include "panel_sim.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/startup.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "screens/login/login_screen.h"
#include "screens/login/remember_me_toggle.h"
#include "screens/login/two_fa_dialog.h"
#include "screens/place_order/fields/imei_field.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/place_order_screen.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace orvo;

namespace {

const QString kUser = QStringLiteral("secure");
const QString kPassword = QStringLiteral("secure1234");
// Set in the environment of the copy of this program that plays the user.
const char *const kChildSim = "ORVO_SECURITY_CHILD_SIM";
const char *const kChildDir = "ORVO_SECURITY_CHILD_DIR";
// Limit for a single wait, not for a whole step: sign-in alone has up to three of them.
constexpr int kStepMs = 30000;

// The secrets the child used, handed back through a file so they never touch its streams.
QString secretsFile(const QString &dir) {
    return dir + QStringLiteral("/secrets.json");
}

// Used by both processes: the child points QSettings here and the test later reads what it finds
// below.
QString settingsDir(const QString &dir) {
    return dir + QStringLiteral("/config");
}

// ---- The child: the real window through sign-in with a second factor, an order and a deposit.

class Journey {
public:
    // Receives the panel's address and the run's folder, both handed over through the environment.
    Journey(QString sim, QString dir)
        : _sim(std::move(sim))
        , _dir(std::move(dir)) {}

    bool run() {
        // The real preferences file, in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir(_dir));
        test::prepareWidgetTests();
        // The preferences store is the real one, since its file is what the test inspects. The
        // secure store is a memory one, so the run does not need the system's key storage.
        SessionManager::installStores(makeSettingsPreferencesStore(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().saveLocale(QStringLiteral("en"));
        LocaleManager::instance().init();
        // Finished before the window is built, so the window starts from a settled session state.
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(1280, 800);
        _app->show();
        // Each step starts where the one before ended, and && stops at the first that fails. The
        // secrets come last because the token and the code exist only after sign-in.
        return step("setup", [this] { return setUp(); }) &&
               step("sign-in", [this] { return signIn(); }) &&
               step("order", [this] { return order(); }) &&
               step("deposit", [this] { return deposit(); }) &&
               step("secrets", [this] { return writeSecrets(); });
    }

    // Objects released with deleteLater() wait for an event loop, and none is running by now.
    // Sending the deferred deletions by hand destroys them while the QApplication still exists.
    ~Journey() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // On failure, prints the step's name, the current location and any field errors to stderr. The
    // test quotes the end of that stream when the child fails, so this is what a maintainer sees.
    template <typename Step> bool step(const char *name, Step body) {
        if (body()) return true;
        std::fprintf(stderr, "journey step failed: %s at %s\n", name,
                     qPrintable(router().location()));
        for (const TerminalFieldRow *row : _app->findChildren<TerminalFieldRow *>())
            if (!row->error().isEmpty()) std::fprintf(stderr, "  %s\n", qPrintable(row->error()));
        return false;
    }

    Router &router() const { return _app->state().router(); }
    // Gives null when another kind of page is current, which the steps use to tell that they are
    // in the wrong place.
    template <typename T> T *page() const { return qobject_cast<T *>(_app->currentPage()); }
    // Keeps events running until the router reaches the path; false means that the time ran out.
    bool at(const QString &path) const {
        return QTest::qWaitFor([&] { return router().location() == path; }, kStepMs);
    }

    static void submit(TerminalFieldRow *field, const QString &text) {
        field->editor()->setText(text);
        QTest::keyClick(field->editor(), Qt::Key_Return);
    }

    // With no server stored yet, the client must open on its setup page, whose first field row
    // takes the panel's address.
    bool setUp() {
        if (!at(QStringLiteral("/setup"))) return false;
        auto *row = _app->currentPage()->findChild<TerminalFieldRow *>();
        if (!row) return false;
        submit(row, _sim);
        return at(QStringLiteral("/login"));
    }

    bool signIn() {
        auto *login = page<LoginScreen>();
        if (!login) return false;
        // Without this the session would not be remembered, and the test expects to find the
        // server and the user in the preferences.
        login->findChild<RememberMeToggle *>()->setChecked(true);
        const auto fields = login->findChildren<TerminalFieldRow *>();
        fields.at(0)->editor()->setText(kUser);
        submit(fields.at(1), kPassword);
        // The dialog appears only after the panel has answered the password with a request for the
        // second factor.
        if (!QTest::qWaitFor([&] { return login->findChild<TwoFaDialog *>() != nullptr; }, kStepMs))
            return false;
        // Fetched as late as possible, because a time-based code is valid only briefly. It is kept
        // in _totp so that writeSecrets() can pass on the very code that was typed.
        _totp = currentTotp();
        if (_totp.isEmpty()) return false;
        submit(login->findChild<TwoFaDialog *>()->findChild<TerminalFieldRow *>(), _totp);
        return at(QStringLiteral("/home"));
    }

    // Ends as soon as the location starts with "/order/". The form's own "/place-order/1" does not
    // match, so the wait cannot end early.
    bool order() {
        router().push(QStringLiteral("/place-order/1"));
        auto *screen = page<PlaceOrderScreen>();
        if (!screen || !QTest::qWaitFor([&] { return screen->fields() != nullptr; }, kStepMs))
            return false;
        screen->fields()->imeiField()->row()->editor()->setText(QStringLiteral("356938035643809"));
        // The second field row is the model, which the service requires beside the IMEI.
        screen->fields()->findChildren<TerminalFieldRow *>().at(1)->editor()->setText(
            QStringLiteral("A2643"));
        screen->submitButton()->click();
        return QTest::qWaitFor([&] { return router().location().startsWith(u"/order/"); }, kStepMs);
    }

    bool deposit() {
        router().push(QStringLiteral("/deposit"));
        auto *screen = page<DepositScreen>();
        if (!screen ||
            !QTest::qWaitFor([&] { return screen->body() == DepositBody::Form; }, kStepMs))
            return false;
        // The body widget is a DepositForm only once body() reports Form, hence the wait above.
        auto *form = qobject_cast<DepositForm *>(screen->bodyWidget());
        for (GatewayRadioCard *card : form->gatewayCards())
            if (card->gateway().id == 1) QTest::mouseClick(card, Qt::LeftButton);
        // Typed key by key, so the amount passes through the editor's input handling as a user's
        // would.
        QTest::keyClicks(form->amountInput()->field()->editor(), QStringLiteral("20"));
        form->payButton()->click();
        // The journey stops once the panel has returned a deposit; nothing is paid.
        return QTest::qWaitFor([&] { return screen->flow().state().deposit.has_value(); }, kStepMs);
    }

    bool writeSecrets() {
        // Read from the session manager, so it is the token the client really holds. A missing or
        // empty one fails the step, as there would be nothing to search for.
        const auto token = test::await(SessionManager::instance().getToken());
        if (!token || token->isEmpty()) return false;
        QFile file(secretsFile(_dir));
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("token"), *token},
                                             {QStringLiteral("totp"), _totp}})
                       .toJson());
        return true;
    }

    // Asks the panel for the user's present code. A timeout or an unreadable reply gives an empty
    // string, which signIn() treats as failure.
    QString currentTotp() {
        // Declared before the reply so that it is destroyed after it: the manager is the reply's
        // parent and would otherwise delete it first.
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(QUrl(_sim + QStringLiteral("/__sim/totp/") + kUser))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, kStepMs)) return {};
        return QJsonDocument::fromJson(reply->readAll())
            .object()
            .value(QStringLiteral("code"))
            .toString();
    }

    QString _sim;
    QString _dir;
    QString _totp;
    std::unique_ptr<OrvoApp> _app;
};

} // namespace

// What a user's secrets leave behind: the client signs in with a password and a one-time code,
// remembers the session, orders and starts a deposit, in a process of its own whose output is
// kept. Neither its output nor its preferences file may hold the password, the token or the code.
class TestSecurityJourneys : public QObject {
    Q_OBJECT

    test::PanelSim _sim;
    QTemporaryDir _simDir;

    // The secret is escaped, so it is searched for literally. With the secret 123456,
    // "code=123456" counts as a mention, but "91234567" does not, because letters or digits touch
    // it.
    static bool mentions(const QByteArray &text, const QString &secret) {
        // Digits count only as a whole number, so a one-time code is not found inside another.
        const QRegularExpression pattern(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9A-Za-z])")
                                             .arg(QRegularExpression::escape(secret)));
        return pattern.match(QString::fromUtf8(text)).hasMatch();
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_sim.start(_simDir.filePath(QStringLiteral("sim.db")), true, error),
                 qPrintable(error));
    }

    // A fresh panel each time, so an order is never a duplicate of the previous run's.
    void init() { QCOMPARE(_sim.control(QStringLiteral("/reset")).status, 200); }

    void secretsStayOutOfOutputAndPreferences_data() {
        QTest::addColumn<QString>("loggingRules");
        QTest::newRow("default logging") << QString();
        QTest::newRow("all debug logging") << QStringLiteral("*.debug=true");
    }
    void secretsStayOutOfOutputAndPreferences() {
        QFETCH(QString, loggingRules);
        QTemporaryDir dir;
        // Starts from the test's own environment, so settings such as the display platform reach
        // the child too.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildSim), _sim.baseUrl());
        env.insert(QString::fromLatin1(kChildDir), dir.path());
        // Cached files also stay in the run's folder, apart from the user's and from other runs.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        // Rules inherited from the caller would turn the default row into something else, so they
        // are removed.
        if (loggingRules.isEmpty())
            env.remove(QStringLiteral("QT_LOGGING_RULES"));
        else
            env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        QProcess child;
        child.setProcessEnvironment(env);
        // The same executable without arguments; only the variables set above make it act as the
        // child.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Waits with events running, so the child's output is collected while it works and the
        // pipe cannot fill up and block it.
        QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 240000));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        // The last lines say which step failed, or what the sanitizers found.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 err.right(2000).constData());
        if (!loggingRules.isEmpty()) QVERIFY(!err.isEmpty()); // the rules did turn logging on

        QFile secretsJson(secretsFile(dir.path()));
        QVERIFY(secretsJson.open(QIODevice::ReadOnly));
        // Parsed only after the child has exited, when the file is complete.
        const QJsonObject secrets = QJsonDocument::fromJson(secretsJson.readAll()).object();
        const QStringList all{kPassword, secrets.value(QStringLiteral("token")).toString(),
                              secrets.value(QStringLiteral("totp")).toString()};
        for (const QString &secret : all) {
            // A key missing from the file reads as an empty string, and a search for that would
            // say nothing about leaks.
            QVERIFY(!secret.isEmpty());
            QVERIFY2(!mentions(out, secret), qPrintable(QStringLiteral("on stdout: ") + secret));
            QVERIFY2(!mentions(err, secret), qPrintable(QStringLiteral("on stderr: ") + secret));
        }

        QByteArray preferences;
        // Searched recursively, since QSettings picks the file's name and subfolder from the
        // organisation and application names. All files are joined and searched as one text.
        QDirIterator files(settingsDir(dir.path()), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            preferences += file.readAll();
        }
        // The session was remembered: the file names the server and the user.
        QVERIFY2(preferences.contains(_sim.baseUrl().toUtf8()), preferences.constData());
        QVERIFY(preferences.contains(kUser.toUtf8()));
        for (const QString &secret : all)
            QVERIFY2(!mentions(preferences, secret),
                     qPrintable(QStringLiteral("in preferences: ") + secret));
    }
};

// Written by hand instead of QTEST_MAIN, because the choice between child and test has to be made
// before anything else runs.
int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsSet(kChildSim)) {
        QApplication app(argc, argv);
        // The Journey is a temporary, so it and its window are destroyed at the end of this
        // statement, ahead of the QApplication.
        const bool done =
            Journey(qEnvironmentVariable(kChildSim), qEnvironmentVariable(kChildDir)).run();
        QCoreApplication::processEvents();
        // The test accepts only 0; 3 tells a failed step from a normal end.
        return done ? 0 : 3;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSecurityJourneys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_security_journeys.moc"
