/*
 * Builds the setup, sign-in and update-required screens as real widgets and works them through
 * typing, Enter, Escape and clicks. Outcomes are read from where the user or the app would notice
 * them: field errors, the router's location, the stored session, the links handed to the launcher,
 * and the size and place of widgets. init() replaces the process-wide stores, client contents and
 * launcher before it starts the app state, and cleanup() undoes palette changes and takes the
 * state down before the server. Replies arrive through the event loop, so results that depend on
 * them are awaited with the QTRY macros.
 */
#include "app/route_table.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "recording_url_launcher.h"
#include "screens/login/brand_panel.h"
#include "screens/login/login_screen.h"
#include "screens/login/two_fa_dialog.h"
#include "screens/setup/setup_screen.h"
#include "screens/update_required/update_required_screen.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::RecordingUrlLauncher;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

const QString kLogin = QStringLiteral("/mobile/v1/auth/login");
const QString kVerify = QStringLiteral("/mobile/v1/auth/2fa/verify");

// The field rows of a screen in the order they were built.
QList<TerminalFieldRow *> fieldsOf(QWidget *screen) {
    // Tests pick rows by position: on the sign-in screen 0 is the user name and 1 the password, so
    // reordering the form changes what they type where.
    return screen->findChildren<TerminalFieldRow *>();
}

// Compares without regard to case, so the capitals used in a label do not matter. Gives null when
// no button has that label.
TerminalButton *buttonLabelled(QWidget *root, const QString &label) {
    for (TerminalButton *button : root->findChildren<TerminalButton *>())
        if (button->text().compare(label, Qt::CaseInsensitive) == 0) return button;
    return nullptr;
}

void typeInto(TerminalFieldRow *field, const QString &text) {
    // Replaces the whole content in one go, without key events.
    field->editor()->setText(text);
}

void pressEnter(TerminalFieldRow *field) {
    // The key goes straight to the editor and is handled before this returns, so an immediate
    // refusal can be checked on the next line.
    QTest::keyClick(field->editor(), Qt::Key_Return);
}

} // namespace

// Each test builds its own screen on the stack, so the screen is destroyed before cleanup() takes
// down the app state and server it works with.
class EntryScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void setupConnectsAndMovesToSignIn();
    void setupEmptyAddressShowsError();
    void setupShowsTheServersWholeDetail();
    void setupColumnFitsWindowSizedWhileHidden_data();
    void setupColumnFitsWindowSizedWhileHidden();
    void secondEnterWhileSigningInIsIgnored();
    void brandPanelFollowsThePalette();
    void secondFactorCancelLeavesScreenIdle();
    void secondFactorThenUnrememberedSessionNotice();
    void updateButtonOpensDownload();
    void updateScreenShowsAllItsContent_data();
    void updateScreenShowsAllItsContent();

private:
    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    // Borrowed, like _launcher below: both objects are handed over in init(), and the pointers are
    // renewed there for each test.
    MemorySecureStore *_secure = nullptr;
    RecordingUrlLauncher *_launcher = nullptr;
};

void EntryScreensTest::initTestCase() {
    orvo::test::prepareWidgetTests();
}

void EntryScreensTest::init() {
    _server = std::make_unique<ScriptedServer>();
    auto secure = std::make_unique<MemorySecureStore>();
    // Taken before the move empties the unique_ptr; the launcher further down is handled the same
    // way.
    _secure = secure.get();
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(), std::move(secure));
    ApiClient::instance().clearBaseUrl();
    ApiClient::instance().clearToken();
    auto launcher = std::make_unique<RecordingUrlLauncher>();
    _launcher = launcher.get();
    UrlLauncher::install(std::move(launcher));
    _state = std::make_unique<OrvoAppState>();
    // Comes last, so that the state starts on this test's stores, client and launcher and not on
    // those of the test before.
    _state->initialize(registerRoutes);
}

void EntryScreensTest::cleanup() {
    // The style is shared by the whole process. Qt Test calls cleanup() after a failed test as
    // well, so a test that stops halfway through a palette change does not colour the next one.
    TerminalStyle::instance().set(TerminalTokens::darkPalette(), TerminalAccents::defaultAccent(),
                                  Brightness::Dark);
    // The state goes first, while the server is still there.
    _state.reset();
    _server.reset();
}

void EntryScreensTest::setupConnectsAndMovesToSignIn() {
    _server->on("GET", QStringLiteral("/mobile/v1/config"),
                ScriptedReply::json(200, R"({"site_name":"Panel One"})"));
    SetupScreen screen;
    screen.resize(420, 800);
    screen.show();
    typeInto(fieldsOf(&screen).first(),
             QStringLiteral(" ") + _server->baseUrl() + QStringLiteral("/ "));
    pressEnter(fieldsOf(&screen).first());
    // The move to sign-in follows the server's answer, so it has to be waited for. Once it has
    // happened, the address must be saved without the blanks and the slash typed above.
    QTRY_COMPARE(_state->router().location(), QStringLiteral("/login"));
    QCOMPARE(SessionManager::instance().getServerUrl(), _server->baseUrl());
}

void EntryScreensTest::setupEmptyAddressShowsError() {
    SetupScreen screen;
    screen.show();
    // An empty address is refused within the click itself, which is why the error is compared at
    // once and not waited for.
    buttonLabelled(&screen, QStringLiteral("Connect"))->click();
    QCOMPARE(fieldsOf(&screen).first()->error(), QStringLiteral("Enter a URL"));
    // Typing a single character is enough to take the error away again, with no new attempt.
    typeInto(fieldsOf(&screen).first(), QStringLiteral("x"));
    QCOMPARE(fieldsOf(&screen).first()->error(), QString());
    QVERIFY(_server->requests().isEmpty());
}

// A server's refusal can be a sentence longer than the column: all of it shows, and the form
// grows to hold it instead of cutting it short.
void EntryScreensTest::setupShowsTheServersWholeDetail() {
    const QString detail = QStringLiteral("The client API of this panel is switched off; ask your "
                                          "reseller to enable it in Settings");
    _server->on("GET", QStringLiteral("/mobile/v1/config"),
                ScriptedReply::json(403, QJsonDocument(QJsonObject{{"detail", detail}}).toJson()));
    SetupScreen screen;
    screen.resize(420, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    TerminalFieldRow *address = fieldsOf(&screen).first();
    // Height of the row without an error, measured once the window is up and laid out; the growth
    // check at the end builds on it.
    const int before = address->height();
    typeInto(address, _server->baseUrl());
    pressEnter(address);
    QTRY_COMPARE(address->error(), detail);
    auto *shown = address->findChild<QWidget *>(QStringLiteral("fieldError"));
    QVERIFY(shown);
    // The layout catches up in a later pass of the event loop, so this waits until the text is
    // visible and has the height that wrapping needs at its width.
    QTRY_VERIFY(shown->isVisible() && shown->height() >= shown->heightForWidth(shown->width()));
    // The accessible name carries the whole sentence too, not a shortened form.
    QCOMPARE(shown->accessibleName(), detail);
    // More than one line at this width, and the row grew by all of them.
    QVERIFY(shown->heightForWidth(shown->width()) > shown->heightForWidth(4000));
    QVERIFY(address->rect().contains(shown->geometry()));
    // If the row was 60 pixels high and the error takes 40, the row must now reach 100 or more.
    // Less would mean the error took its room from the field.
    QVERIFY(address->height() >= before + shown->height());
}

void EntryScreensTest::setupColumnFitsWindowSizedWhileHidden_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minColumn");
    QTest::addColumn<int>("maxColumn");
    // The column may leave 20 to 60 pixels of a narrow window unused. In the wide one it stops at
    // exactly 440 and does not stretch along.
    QTest::newRow("narrow") << 420 << 360 << 400;
    QTest::newRow("wide") << 1280 << 440 << 440;
}

// A screen sized before it is shown gets its pending resize before its scroll area does.
void EntryScreensTest::setupColumnFitsWindowSizedWhileHidden() {
    QFETCH(int, width);
    QFETCH(int, minColumn);
    QFETCH(int, maxColumn);
    SetupScreen screen;
    // The order matters: resizing after show() would miss the case this test is for.
    screen.resize(width, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The column is reached as the parent of the first field row, so putting another container
    // around the rows would change what is measured.
    const QWidget *column = fieldsOf(&screen).first()->parentWidget();
    QVERIFY2(column->width() >= minColumn && column->width() <= maxColumn,
             qPrintable(QString::number(column->width())));
}

void EntryScreensTest::secondEnterWhileSigningInIsIgnored() {
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    ScriptedReply slow = ScriptedReply::json(401, R"({"detail":"no"})");
    // Keeps the first request unanswered while the second Enter arrives. The 401 then ends the
    // attempt with an error that can be waited for.
    slow.delayMs = 300;
    _server->on("POST", kLogin, slow);
    LoginScreen screen;
    screen.show();
    typeInto(fieldsOf(&screen).at(0), QStringLiteral("ann"));
    typeInto(fieldsOf(&screen).at(1), QStringLiteral("pw"));
    pressEnter(fieldsOf(&screen).at(1));
    pressEnter(fieldsOf(&screen).at(1));
    QTRY_COMPARE(fieldsOf(&screen).at(1)->error(), QStringLiteral("Incorrect credentials"));
    // Counted after the error has shown, when the first attempt is over; a second request would
    // have made this 2.
    QCOMPARE(_server->requests().size(), 1);
}

// The desktop switching between light and dark while sign-in is shown: the brand panel's card
// redraws its border in the new palette like everything around it.
void EntryScreensTest::brandPanelFollowsThePalette() {
    ApiClient::instance().setBaseUrl(QStringLiteral("https://panel.example.com"));
    LoginScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto *brand = screen.findChild<BrandPanel *>();
    QVERIFY(brand && brand->isVisible());
    auto *card = brand->findChild<TerminalCard *>();
    // A point on the card's left border at half height, away from the corners, in the coordinates
    // of the panel that is grabbed below.
    const QPoint leftEdge = card->mapTo(brand, QPoint(0, card->height() / 2));
    // Light comes first because cleanup() leaves the dark palette behind after earlier tests;
    // starting with dark could pass without a redraw.
    for (const TerminalPalette *palette :
         {&TerminalTokens::lightPalette(), &TerminalTokens::darkPalette()}) {
        // Compares addresses, not colours, which relies on lightPalette() returning a reference to
        // the same object on each call.
        const bool light = palette == &TerminalTokens::lightPalette();
        TerminalStyle::instance().set(*palette, TerminalAccents::defaultAccent(),
                                      light ? Brightness::Light : Brightness::Dark);
        // grab() paints the panel afresh into an image. Using a widget coordinate as a pixel
        // position holds at a device pixel ratio of 1.
        QCOMPARE(brand->grab().toImage().pixel(leftEdge), palette->lineStrong);
    }
}

void EntryScreensTest::secondFactorCancelLeavesScreenIdle() {
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    // The flag and the temporary token are both needed for the code dialog to open.
    _server->on("POST", kLogin,
                ScriptedReply::json(200, R"({"requires_2fa":true,"temp_token":"tmp"})"));
    const QString before = _state->router().location();
    LoginScreen screen;
    screen.show();
    typeInto(fieldsOf(&screen).at(0), QStringLiteral("ann"));
    typeInto(fieldsOf(&screen).at(1), QStringLiteral("pw"));
    buttonLabelled(&screen, QStringLiteral("Sign In"))->click();
    QTRY_VERIFY(screen.findChild<TwoFaDialog *>());
    TwoFaDialog *dialog = screen.findChild<TwoFaDialog *>();
    QTest::keyClick(dialog, Qt::Key_Escape);
    // A dialog that was merely hidden would still be found as a child, so this waits until it is
    // really gone.
    QTRY_VERIFY(!screen.findChild<TwoFaDialog *>());
    // Sign-in errors appear under the password, so an empty text there means cancelling is not
    // reported as a failure. The checks after it make sure the button is ready again and that
    // nobody was signed in.
    QCOMPARE(fieldsOf(&screen).at(1)->error(), QString());
    QVERIFY(!buttonLabelled(&screen, QStringLiteral("Sign In"))->isLoading());
    QCOMPARE(_state->router().location(), before);
    QVERIFY(!ApiClient::instance().hasToken());
}

void EntryScreensTest::secondFactorThenUnrememberedSessionNotice() {
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    _server->on("POST", kLogin,
                ScriptedReply::json(200, R"({"requires_2fa":true,"temp_token":"tmp"})"));
    _server->on("POST", kVerify, ScriptedReply::json(200, R"({"token":"tk","username":"ann"})"));
    // The token cannot be saved from here on, so sign-in succeeds for this run alone and the user
    // has to be told.
    _secure->setAvailable(false);
    LoginScreen screen;
    screen.show();
    typeInto(fieldsOf(&screen).at(0), QStringLiteral("ann"));
    typeInto(fieldsOf(&screen).at(1), QStringLiteral("pw"));
    buttonLabelled(&screen, QStringLiteral("Sign In"))->click();
    QTRY_VERIFY(screen.findChild<TwoFaDialog *>());
    TwoFaDialog *dialog = screen.findChild<TwoFaDialog *>();
    // Searched from the dialog, because a search from the screen would find the sign-in rows as
    // well.
    TerminalFieldRow *code = fieldsOf(dialog).first();
    pressEnter(code);
    // An empty code is refused in place and the dialog stays open, so the same row can be used for
    // the second try.
    QCOMPARE(code->error(), QStringLiteral("Enter the code"));
    typeInto(code, QStringLiteral(" 123456 "));
    pressEnter(code);
    QTRY_COMPARE(_state->router().location(), QStringLiteral("/home"));
    QVERIFY(ApiClient::instance().hasToken());
    // Looked up from the top-level window, so the notice is found wherever below it it was
    // attached.
    QVERIFY(screen.window()->findChild<Notice *>());
    // With the store readable again, a missing token proves that none was written.
    _secure->setAvailable(true);
    QCOMPARE(orvo::test::await(SessionManager::instance().getToken()), std::nullopt);
}

void EntryScreensTest::updateButtonOpensDownload() {
    UpdateRequiredScreen screen;
    screen.show();
    TerminalButton *download = screen.findChild<TerminalButton *>();
    download->click();
    // init() left the client without an address, so there is nothing to open and the click has no
    // effect.
    QVERIFY(_launcher->opened.isEmpty());
    // Set after the screen was built: the same button now has to open the link, so the address
    // must be read at the click and not kept from construction.
    ApiClient::instance().setBaseUrl(QStringLiteral("https://panel.example.com"));
    download->click();
    QCOMPARE(_launcher->opened,
             QList<QUrl>{QUrl(QStringLiteral("https://panel.example.com/download/windows"))});
}

void EntryScreensTest::updateScreenShowsAllItsContent_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest window") << QSize(400, 600);
    QTest::newRow("420") << QSize(420, 800);
    QTest::newRow("500") << QSize(500, 800);
    QTest::newRow("700") << QSize(700, 800);
    QTest::newRow("1280") << QSize(1280, 800);
}

// Every label gets the height its text needs at the width it was given, the column stays centred
// and nothing sticks out of the window.
void EntryScreensTest::updateScreenShowsAllItsContent() {
    QFETCH(QSize, size);
    UpdateRequiredScreen screen;
    screen.resize(size);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QList<QLabel *> labels = screen.findChildren<QLabel *>();
    // Pins the number of labels, so the loop cannot pass by finding none, and adding a label to
    // the screen means updating this count.
    QCOMPARE(labels.size(), 3);
    for (const QLabel *label : labels) {
        // A wrapped label's height depends on its width, so it is asked for the width it actually
        // got; a label that does not wrap has one preferred height.
        const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                      : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(QString("\"%1\" is %2 px high, needs %3")
                                                           .arg(label->text())
                                                           .arg(label->height())
                                                           .arg(needed)));
        // Narrower than this, a label could no longer show its text without clipping it.
        QVERIFY(label->width() >= label->minimumSizeHint().width());
        const QRect placed(label->mapTo(&screen, QPoint()), label->size());
        QVERIFY(screen.rect().contains(placed));
        // QRect::center() rounds down to whole pixels, so one pixel of difference is allowed. In a
        // 400 pixel window the centre is 199, while a 301 pixel label placed at 50 has its centre
        // at 200.
        QVERIFY(qAbs(placed.center().x() - screen.rect().center().x()) <= 1);
    }
    // The loop looks at labels alone, so the button's place is checked separately.
    const TerminalButton *download = screen.findChild<TerminalButton *>();
    QVERIFY(screen.rect().contains(QRect(download->mapTo(&screen, QPoint()), download->size())));
}

QTEST_MAIN(EntryScreensTest)
#include "tst_entry_screens.moc"
