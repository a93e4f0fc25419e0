/*
 * Drives the profile, legal and account-erasure screens against a scripted local server and checks
 * what reaches the clipboard, the URL launcher, the stores, the router and the wire. init()
 * rebuilds the server, stores, recorders and app state before each test, because screens reach
 * most of them through process-wide instances. A test scripts its replies, opens a screen, acts on
 * it and then waits with the QTRY macros, since replies arrive through the event loop. A reply
 * therefore has to be scripted before the action that requests it.
 */
#include "app/route_table.h"
#include "config/build_settings.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "recording_clipboard.h"
#include "recording_url_launcher.h"
#include "screens/cms_legal/cms_legal_screen.h"
#include "screens/cms_legal/legal_message_view.h"
#include "screens/erase_account/erase_account_screen.h"
#include "screens/erase_account/erase_button.h"
#include "screens/erase_account/erase_success_dialog.h"
#include "screens/profile/legal_cards.h"
#include "screens/profile/profile_row.h"
#include "screens/profile/profile_screen.h"
#include "screens/profile/server_card.h"
#include "screens/profile/support_card.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace orvo;
using orvo::test::RecordingClipboard;
using orvo::test::RecordingUrlLauncher;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// The server matches whole paths, so a reply scripted for kAccount does not answer kExport,
// although one begins with the other.
const QString kProfile = QStringLiteral("/mobile/v1/profile");
const QString kConfig = QStringLiteral("/mobile/v1/config");
const QString kExport = QStringLiteral("/mobile/v1/account/export");
const QString kAccount = QStringLiteral("/mobile/v1/account");

// This and kLongName must stay too long for a row on a 420-pixel-wide screen; otherwise the
// shortened-value test finds no label to copy from.
const QString kLongEmail =
    QStringLiteral("anastasia.konstantinopoulou.accounts@reseller-support.example.com");
const QString kLongName =
    QStringLiteral("Anastasia Konstantinopoulou-Papadimitriou of the Northern Reseller Group");

// Only the two-factor flag varies; openErase() waits for the form to take it over.
QByteArray profileJson(bool twoFactor) {
    return QByteArray("{\"id\":1,\"username\":\"ann\",\"email\":\"ann@example.com\","
                      "\"balance\":1.0,\"currency\":\"USD\",\"is_active\":true,"
                      "\"two_factor_enabled\":") +
           (twoFactor ? "true}" : "false}");
}

void click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

// Slots ending in _data supply rows for the test of the same name, and init() and cleanup() run
// around each row, so no row sees what another one stored or copied.
class AccountScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exportCopiesUtf8AndSaysSo();
    void failedExportCopiesNothing();
    void logOutOnlyOnNarrowWindows();
    void changeServerForgetsEverything();
    void supportRowsOpenTheirLinks();
    void unparsableSupportLinksOpenNothing();
    void privacyPolicyRowOpensTheProductPage();
    void externalLegalViewOpensTheServerPage();
    void legalFailureShowsTheServerMessage();
    void copyingAShortenedValueGivesTheWholeValue_data();
    void copyingAShortenedValueGivesTheWholeValue();

    void eraseBody_data();
    void eraseBody();
    void codeFieldTakesDigitsOnly();
    void failedErasureKeepsEverything();
    void erasureErrorKeepsItsRedInEveryPalette();
    void erasureWipesEverythingThenSetup();

private:
    // An empty `profile` stands for the default account without two-factor.
    ProfileScreen *openProfile(const QByteArray &config, const QByteArray &profile = {});
    EraseAccountScreen *openErase(bool twoFactor);

    // Destroyed in reverse order, so the screen goes before the state and the state before the
    // server, as in cleanup().
    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    std::unique_ptr<QWidget> _screen;
    // These four are borrowed. init() gives the objects away through unique_ptr and keeps the
    // addresses so that tests can look inside; each init() sets them anew.
    MemoryPreferencesStore *_prefs = nullptr;
    MemorySecureStore *_secure = nullptr;
    RecordingUrlLauncher *_launcher = nullptr;
    RecordingClipboard *_clipboard = nullptr;
};

// Fonts, motion and style belong to the process, so once for all tests is enough.
void AccountScreensTest::initTestCase() {
    orvo::test::prepareWidgetTests();
}

// The order matters: stores first, so that the session is saved into them; the app state last, so
// that it starts with the session, client, launcher and clipboard in place.
void AccountScreensTest::init() {
    _server = std::make_unique<ScriptedServer>();
    auto prefs = std::make_unique<MemoryPreferencesStore>();
    // Taken before the move, which leaves the unique_ptr empty.
    _prefs = prefs.get();
    auto secure = std::make_unique<MemorySecureStore>();
    _secure = secure.get();
    SessionManager::installStores(std::move(prefs), std::move(secure));
    SessionManager::instance().saveServerUrl(_server->baseUrl());
    // Awaited, so the token is stored before the app state is initialized.
    orvo::test::await(
        SessionManager::instance().saveSession(QStringLiteral("tok"), QStringLiteral("ann")));
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    ApiClient::instance().setToken(QStringLiteral("tok"));
    auto launcher = std::make_unique<RecordingUrlLauncher>();
    _launcher = launcher.get();
    UrlLauncher::install(std::move(launcher));
    auto clipboard = std::make_unique<RecordingClipboard>();
    _clipboard = clipboard.get();
    Clipboard::install(std::move(clipboard));
    _state = std::make_unique<OrvoAppState>();
    _state->initialize(registerRoutes);
}

void AccountScreensTest::cleanup() {
    // The screen goes first, while the app state and the server it works with still exist.
    _screen.reset();
    _state.reset();
    // Destroys objects waiting in deleteLater() now, while the server is still there, instead of
    // at some turn of the event loop during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _server.reset();
}

ProfileScreen *AccountScreensTest::openProfile(const QByteArray &config,
                                               const QByteArray &profile) {
    // Both replies are in place before the screen exists, so its loading cannot meet the server's
    // default 404.
    _server->on("GET", kProfile,
                ScriptedReply::json(200, profile.isEmpty() ? profileJson(false) : profile));
    _server->on("GET", kConfig, ScriptedReply::json(200, config));
    auto *screen = new ProfileScreen;
    _screen.reset(screen);
    // Narrow enough for the layout that shows the log-out button and for the long values to be
    // shortened.
    screen->resize(420, 860);
    screen->show();
    // On failure the macro executes a bare return, which does not compile in a function that
    // returns a pointer; the lambda gives it a void function. After a timeout the test is marked
    // failed, yet the screen is still returned and the caller goes on.
    [&] { QTRY_VERIFY(!screen->isLoading()); }();
    return screen;
}

EraseAccountScreen *AccountScreensTest::openErase(bool twoFactor) {
    _server->on("GET", kProfile, ScriptedReply::json(200, profileJson(twoFactor)));
    auto *screen = new EraseAccountScreen;
    _screen.reset(screen);
    screen->resize(420, 860);
    screen->show();
    [&] { QTRY_COMPARE(screen->form().twoFactor, twoFactor); }();
    // For `twoFactor` false the wait above can be met by a form that has loaded nothing, so this
    // one also requires that a request has reached the server.
    [&] { QTRY_VERIFY(!_server->requests().isEmpty()); }();
    return screen;
}

void AccountScreensTest::exportCopiesUtf8AndSaysSo() {
    ProfileScreen *screen = openProfile("{}");
    // These letters take two or three bytes each in UTF-8, so decoding the body as Latin-1 would
    // change the text and fail the comparison.
    const QString exported = QStringLiteral("{\"full_name\":\"Zoë Ωmega 山田\"}");
    _server->on("GET", kExport, ScriptedReply::json(200, exported.toUtf8()));
    // Row 3 is the data export; row 0, used further down, is the privacy policy.
    click(screen->legalCards()->row(3));
    QTRY_COMPARE(_clipboard->copied, QStringList{exported});
    // Waited for separately, so the notice may appear after the copy.
    QTRY_VERIFY(screen->findChild<Notice *>());
    QCOMPARE(screen->findChild<Notice *>()->text(),
             QStringLiteral("Data export copied to clipboard"));
}

void AccountScreensTest::failedExportCopiesNothing() {
    ProfileScreen *screen = openProfile("{}");
    _server->on("GET", kExport, ScriptedReply::json(403, R"({"detail":"no"})"));
    click(screen->legalCards()->row(3));
    QTRY_VERIFY(screen->findChild<Notice *>());
    // A 403 shows a fixed wording; the server's own "no" does not appear.
    QCOMPARE(screen->findChild<Notice *>()->text(),
             QStringLiteral("Account disabled or not allowed"));
    // Means something only after the notice has shown that the export is over.
    QVERIFY(_clipboard->copied.isEmpty());
}

void AccountScreensTest::logOutOnlyOnNarrowWindows() {
    ProfileScreen *screen = openProfile("{}");
    QVERIFY(screen->logoutButton()->isVisible());
    screen->resize(1280, 800);
    // Waits because the layout may follow the resize only after further events.
    QTRY_VERIFY(!screen->logoutButton()->isVisible());
}

void AccountScreensTest::changeServerForgetsEverything() {
    // Two settings unrelated to the session, so the empty store below proves that more than the
    // login is forgotten.
    _prefs->setValue(QStringLiteral("app_theme_accent"), QStringLiteral("violet"));
    _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("de"));
    ProfileScreen *screen = openProfile("{}");
    screen->serverCard()->changeButton()->click();
    // Arriving at setup marks the end of the change, so the checks after it need no waiting.
    QTRY_COMPARE(_state->router().location(), QStringLiteral("/setup"));
    QVERIFY(_prefs->values().isEmpty());
    QCOMPARE(orvo::test::await(SessionManager::instance().getToken()), std::nullopt);
    QVERIFY(!ApiClient::instance().hasToken());
}

void AccountScreensTest::supportRowsOpenTheirLinks() {
    ProfileScreen *screen =
        openProfile(R"({"support_email":"help@example.com","support_telegram":"@orvo_help",)"
                    R"("support_whatsapp":"+1 (555) 010-0100"})");
    QVERIFY(screen->supportCard());
    for (ProfileRow *row : screen->supportCard()->rows())
        click(row);
    // The "@" is dropped from the Telegram name, and the phone number keeps its digits only: "+1
    // (555) 010-0100" becomes 15550100100. The list also fixes the order of the rows, and the
    // links must open during the click, as nothing waits here.
    QCOMPARE(_launcher->opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:help@example.com")),
                                             QUrl(QStringLiteral("https://t.me/orvo_help")),
                                             QUrl(QStringLiteral("https://wa.me/15550100100"))}));
}

void AccountScreensTest::unparsableSupportLinksOpenNothing() {
    // The address contains a space and the Telegram entry has a foreign scheme; both still get a
    // row, while the empty WhatsApp entry gets none.
    ProfileScreen *screen =
        openProfile(R"({"support_email":"help desk@example.com","support_telegram":"httpx:run-me",)"
                    R"("support_whatsapp":""})");
    // Without this count, a card with no rows would pass the check that nothing was opened.
    QCOMPARE(screen->supportCard()->rows().size(), 2);
    for (ProfileRow *row : screen->supportCard()->rows())
        click(row);
    QVERIFY(_launcher->opened.isEmpty());
}

void AccountScreensTest::privacyPolicyRowOpensTheProductPage() {
    // With no support contact filled in, the whole card is left out, not just its rows.
    ProfileScreen *screen = openProfile(R"({"support_email":""})");
    QVERIFY(!screen->supportCard());
    click(screen->legalCards()->row(0));
    // The policy row opens a constant address, not a page of the connected server, unlike the
    // legal screen tested below.
    QCOMPARE(_launcher->opened, QList<QUrl>{QUrl(QString::fromLatin1(kPrivacyPolicyUrl))});
}

void AccountScreensTest::externalLegalViewOpensTheServerPage() {
    // A custom document with empty HTML has nothing to render, and the screen turns to its
    // external view.
    _server->on("GET", QStringLiteral("/mobile/v1/legal/terms"),
                ScriptedReply::json(200, R"({"is_custom":true,"html":""})"));
    auto *screen = new CmsLegalScreen(QStringLiteral("terms"));
    _screen.reset(screen);
    screen->show();
    QTRY_COMPARE(screen->view(), CmsLegalScreen::View::External);
    screen->externalView()->button()->click();
    // The page lies directly under the server's address: "/terms", without the "/mobile/v1" prefix
    // of the API.
    QCOMPARE(_launcher->opened, QList<QUrl>{QUrl(_server->baseUrl() + QStringLiteral("/terms"))});
}

void AccountScreensTest::legalFailureShowsTheServerMessage() {
    _server->on("GET", QStringLiteral("/mobile/v1/legal/privacy"),
                ScriptedReply::json(404, R"({"detail":"No such document"})"));
    auto *screen = new CmsLegalScreen(QStringLiteral("privacy"));
    _screen.reset(screen);
    screen->show();
    QTRY_COMPARE(screen->view(), CmsLegalScreen::View::Error);
    // Here the server's detail is shown word for word, unlike the 403 of a failed export.
    QCOMPARE(screen->errorView()->text(), QStringLiteral("No such document"));
    // The button still leads to the server's page after the failed load.
    screen->errorView()->button()->click();
    QCOMPARE(_launcher->opened, QList<QUrl>{QUrl(_server->baseUrl() + QStringLiteral("/privacy"))});
}

void AccountScreensTest::copyingAShortenedValueGivesTheWholeValue_data() {
    // Two values times two ways of copying make four rows.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("e-mail, keyboard") << kLongEmail << false;
    QTest::newRow("e-mail, menu") << kLongEmail << true;
    QTest::newRow("full name, keyboard") << kLongName << false;
    QTest::newRow("full name, menu") << kLongName << true;
}

// A value too long for its row shows shortened with "…"; selecting it and copying, by the
// keyboard or by the context menu, gives the value as the server sent it.
void AccountScreensTest::copyingAShortenedValueGivesTheWholeValue() {
    QFETCH(QString, value);
    QFETCH(bool, fromMenu);
    // Both long values are in the profile for each row; `value` decides which labels are examined.
    const QByteArray profile = QJsonDocument(QJsonObject{{"id", 1},
                                                         {"username", "ann"},
                                                         {"email", kLongEmail},
                                                         {"full_name", kLongName},
                                                         {"balance", 1.0},
                                                         {"currency", "USD"},
                                                         {"is_active", true}})
                                   .toJson();
    ProfileScreen *screen = openProfile("{}", profile);
    // Keyboard focus takes effect only in an active window, so the screen has to be shown and
    // activated before setFocus() below.
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));

    // A label counts when it is visible, ends in "…" and the rest begins the full value:
    // "anastasia.kon…" without its last character is a prefix of the e-mail. Case matters, which
    // keeps the name with its capital "A" apart from the e-mail.
    QList<QLabel *> shortened;
    for (QLabel *label : screen->findChildren<QLabel *>())
        if (label->isVisible() && label->text().endsWith(QChar(0x2026)) &&
            value.startsWith(label->text().chopped(1)))
            shortened << label;
    // Otherwise the loop below could run zero times and the test would pass without copying
    // anything.
    QVERIFY(!shortened.isEmpty());
    for (QLabel *label : shortened) {
        // Emptied for each label, so the comparison at the end sees this label's copy alone.
        _clipboard->copied.clear();
        label->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(label->hasSelectedText());
        if (fromMenu) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                    label->mapToGlobal(QPoint(4, 4)));
            // The menu must open without blocking, because the next lines look it up as the active
            // popup after this call has returned.
            QApplication::sendEvent(label, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction *> actions = menu->actions();
            // The action's text may carry a mnemonic mark and a shortcut: "&Copy" has to match as
            // well as "Copy", hence the removal and the prefix test.
            const auto copy = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
                return action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Copy"));
            });
            QVERIFY(copy != actions.end());
            (*copy)->trigger();
            // An open menu would remain the active popup when the next label is tried.
            menu->close();
        } else {
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        }
        // Exactly one entry is expected, so the shortened text, a second copy or a copy that
        // bypasses the installed clipboard all fail.
        QCOMPARE(_clipboard->copied, QStringList{value});
    }
}

void AccountScreensTest::eraseBody_data() {
    QTest::addColumn<bool>("twoFactor");
    QTest::addColumn<QByteArray>("body");
    // The password keeps its spaces, and an account without two-factor sends no "totp_code" member
    // at all, not an empty one.
    QTest::newRow("without two-factor")
        << false
        << QByteArray(R"({"current_password":"  pw ","confirmation_phrase":"DELETE MY ACCOUNT"})");
    QTest::newRow("with a code") << true
                                 << QByteArray(R"({"current_password":"  pw ",)"
                                               R"("confirmation_phrase":"DELETE MY ACCOUNT",)"
                                               R"("totp_code":"123456"})");
}

void AccountScreensTest::eraseBody() {
    QFETCH(bool, twoFactor);
    QFETCH(QByteArray, body);
    EraseAccountScreen *screen = openErase(twoFactor);
    QCOMPARE(screen->codeField()->isVisibleTo(screen), twoFactor);
    // A failing reply keeps the screen and the session alive, so the error and the request can
    // both be examined afterwards.
    _server->on("DELETE", kAccount, ScriptedReply::json(500, R"({"detail":"later"})"));
    screen->passwordField()->setText(QStringLiteral("  pw "));
    // The outer spaces are typed on purpose: the expected body holds the phrase trimmed, but the
    // password exactly as entered.
    screen->phraseField()->setText(QStringLiteral(" DELETE MY ACCOUNT "));
    if (twoFactor) {
        // Password and phrase are filled in by now, so only the code holds the button back: no
        // digits and five digits are refused, six are accepted.
        QVERIFY(!screen->deleteButton()->isEnabled());
        screen->codeField()->setText(QStringLiteral("12345"));
        QVERIFY(!screen->deleteButton()->isEnabled());
        screen->codeField()->setText(QStringLiteral("123456"));
    }
    QVERIFY(screen->deleteButton()->isEnabled());
    screen->deleteButton()->click();
    // Checked straight after the click: the reply can arrive only once the event loop runs again,
    // so the screen must still be busy and its cancel button without an action.
    QVERIFY(screen->isBusy());
    QVERIFY(!screen->cancelButton()->hasAction());
    QTRY_COMPARE(screen->error(), QStringLiteral("Server error"));
    QVERIFY(!screen->isBusy());
    QCOMPARE(_server->last().method, QByteArray("DELETE"));
    // Compared byte for byte, so member order and compact spacing count too.
    QCOMPARE(_server->last().body, body);
}

void AccountScreensTest::codeFieldTakesDigitsOnly() {
    EraseAccountScreen *screen = openErase(true);
    // Typed key by key into the inner editor, as a user would; the letter, dash and space are
    // dropped and 1234 remains.
    QTest::keyClicks(screen->codeField()->editor(), QStringLiteral("1a2-3 4"));
    QCOMPARE(screen->codeField()->text(), QStringLiteral("1234"));
}

void AccountScreensTest::failedErasureKeepsEverything() {
    EraseAccountScreen *screen = openErase(false);
    _server->on("DELETE", kAccount, ScriptedReply::json(403, R"({"detail":"wrong password"})"));
    // Taken after the screen has opened and before the deletion is tried, so any difference comes
    // from the failed attempt.
    const auto storedBefore = _prefs->values();
    screen->passwordField()->setText(QStringLiteral("pw"));
    screen->phraseField()->setText(QStringLiteral("DELETE MY ACCOUNT"));
    screen->deleteButton()->click();
    QTRY_COMPARE(screen->error(), QStringLiteral("Account disabled or not allowed"));
    // The error is already showing, so the attempt is over; stores, token, address and client must
    // all be as before.
    QCOMPARE(_prefs->values(), storedBefore);
    QCOMPARE(orvo::test::await(SessionManager::instance().getToken()), QStringLiteral("tok"));
    QCOMPARE(ApiClient::instance().baseUrl(), _server->baseUrl());
    QVERIFY(ApiClient::instance().hasToken());
    QVERIFY(!screen->findChild<EraseSuccessDialog *>());
    // Typing again clears the error.
    screen->passwordField()->setText(QStringLiteral("pw2"));
    QCOMPARE(screen->error(), QString());
}

// The refusal stays in its fixed red whatever the theme, as the rest of the erasure screen does.
void AccountScreensTest::erasureErrorKeepsItsRedInEveryPalette() {
    EraseAccountScreen *screen = openErase(false);
    _server->on("DELETE", kAccount, ScriptedReply::json(403, R"({"detail":"no"})"));
    screen->passwordField()->setText(QStringLiteral("pw"));
    screen->phraseField()->setText(QStringLiteral("DELETE MY ACCOUNT"));
    screen->deleteButton()->click();
    QTRY_VERIFY(!screen->error().isEmpty());
    QLabel *error = nullptr;
    // The screen offers the message as text only, so the label is found by comparing texts.
    for (QLabel *label : screen->findChildren<QLabel *>())
        if (label->text() == screen->error()) error = label;
    QVERIFY(error);
    // One style instance serves the whole process and init() does not reset it, so what is set
    // here reaches the tests that follow.
    TerminalStyle &style = TerminalStyle::instance();
    const TerminalPalette &before = style.palette();
    const Brightness brightness = style.brightness();
    for (const auto &[palette, shade] :
         {std::pair{&TerminalTokens::lightPalette(), Brightness::Light},
          std::pair{&TerminalTokens::darkPalette(), Brightness::Dark}}) {
        // Only palette and brightness change, the accent stays. The colour is read right after, so
        // restyling must happen within this call.
        style.set(*palette, style.accent(), shade);
        QCOMPARE(error->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFE57373));
    }
    style.set(before, style.accent(), brightness);
}

void AccountScreensTest::erasureWipesEverythingThenSetup() {
    // Gives the wipe a setting to remove besides the saved session.
    _prefs->setValue(QStringLiteral("app_theme_mode"), QStringLiteral("dark"));
    EraseAccountScreen *screen = openErase(false);
    _server->on("DELETE", kAccount,
                ScriptedReply::json(200, R"({"success":true,"message":"Account deleted"})"));
    screen->passwordField()->setText(QStringLiteral("pw"));
    screen->phraseField()->setText(QStringLiteral("DELETE MY ACCOUNT"));
    screen->deleteButton()->click();
    // The dialog appears only after the wipe, so the stores and the client are checked without
    // further waiting.
    QTRY_VERIFY(screen->findChild<EraseSuccessDialog *>());
    QVERIFY(_prefs->values().isEmpty());
    QCOMPARE(orvo::test::await(SessionManager::instance().getToken()), std::nullopt);
    QVERIFY(!ApiClient::instance().hasBaseUrl());
    QVERIFY(!ApiClient::instance().hasToken());

    auto *dialog = screen->findChild<EraseSuccessDialog *>();
    // Escape must not dismiss the dialog, since the account is gone and the way on is the button.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    TerminalButton *proceed = dialog->findChild<TerminalButton *>();
    // The lookup takes the first button it finds; the label confirms that it is the right one.
    QCOMPARE(proceed->text(), QStringLiteral("Continue"));
    proceed->click();
    // Setup is reached through the button, after the data has already been wiped.
    QTRY_COMPARE(_state->router().location(), QStringLiteral("/setup"));
}

QTEST_MAIN(AccountScreensTest)
#include "tst_account_screens.moc"
