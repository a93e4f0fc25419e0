/*
 * Takes a user from the sign-in form to /home. The button or Enter starts _login, which ends in an
 * error at the password field, in the second-factor dialog or in _finish; a reply from the dialog
 * reaches the same _finish through _startFinish. Handlers change _state and then call render,
 * which copies it into the widgets. _state.busy spans each request, so that a second sign-in can't
 * start beside the first.
 */
#include "screens/login/login_screen.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/session_actions.h"
#include "screens/login/brand_panel.h"
#include "screens/login/login_style.h"
#include "screens/login/remember_me_toggle.h"
#include "screens/login/sign_in.h"
#include "screens/login/two_fa_dialog.h"
#include "screens/screen_support.h"
#include "utils/server_address.h"
#include "widgets/bottom_sheet.h"
#include "widgets/language_list.h"
#include "widgets/notice.h"
#include "widgets/page_column.h"
#include "widgets/privacy_link.h"
#include "widgets/terminal/glyph_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/widget_paint.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Beside the brand panel the form keeps twice the content padding from the edges.
constexpr PageColumnStyle kForm{.maxWide = 420,
                                .maxNarrow = 520,
                                .sidesWide = 2,
                                .verticalWide = 40,
                                .verticalNarrow = 32,
                                .vertical = Qt::AlignVCenter};

} // namespace

LoginScreen::LoginScreen(QWidget *parent)
    : Page(parent)
    , _brand(new BrandPanel)
    , _form(new QWidget)
    , _title(new QLabel)
    , _usernameLabel(new TerminalLabel(QString()))
    , _passwordLabel(new TerminalLabel(QString()))
    , _remember(new RememberMeToggle)
    , _signIn(new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg))
    , _language(new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm))
    , _changeServerButton(
          new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm))
    , _privacy(new PrivacyLink) {
    TerminalFieldRowOptions username;
    username.mono = true;
    username.onChanged = [this](const QString &) { _clearError(); };
    // _password is read when Enter is pressed, not here, so it does not matter that the member is
    // assigned only further down.
    username.onSubmitted = [this](const QString &) { _password->editor()->setFocus(); };
    _username = new TerminalFieldRow(username);

    TerminalFieldRowOptions password;
    password.mono = true;
    password.obscure = true;
    password.onChanged = [this](const QString &) { _clearError(); };
    password.onSubmitted = [this](const QString &) { _startLogin(); };
    _password = new TerminalFieldRow(password);
    // The action starts with an empty icon because render picks the glyph, which depends on both
    // _state.showPassword and the palette.
    _eye = _password->editor()->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(_eye, &QAction::triggered, this, [this] {
        _state.showPassword = !_state.showPassword;
        render();
    });

    // The box takes its starting value from _state once, here. Afterwards the toggled handler
    // carries changes the other way, and render sets only its text.
    _remember->setChecked(_state.remember);
    connect(_remember, &QAbstractButton::toggled, this, [this](bool on) { _state.remember = on; });
    _signIn->setFullWidth(true);
    _signIn->setOnPressed([this] { _startLogin(); });
    _language->setLeadingIcon(QStringLiteral("language"));
    _language->setOnPressed([this] { _openLanguagePicker(); });
    _changeServerButton->setLeadingIcon(QStringLiteral("swap_horiz"));
    _changeServerButton->setOnPressed([this] { runDetached(_changeServer()); });
    _title->setWordWrap(true);

    auto *links = new QHBoxLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->addWidget(_language);
    links->addStretch(1);
    links->addWidget(_changeServerButton);

    auto *column = new QVBoxLayout(_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_title);
    column->addSpacing(kLogin.titleGap);
    column->addWidget(_usernameLabel);
    column->addSpacing(kLogin.labelGap);
    column->addWidget(_username);
    column->addSpacing(kLogin.fieldGap);
    column->addWidget(_passwordLabel);
    column->addSpacing(kLogin.labelGap);
    column->addWidget(_password);
    column->addSpacing(kLogin.rememberGap);
    column->addWidget(_remember, 0, Qt::AlignLeft);
    column->addSpacing(kLogin.buttonGap);
    column->addWidget(_signIn);
    column->addSpacing(kLogin.linksGap);
    column->addLayout(links);
    column->addSpacing(kLogin.linksGap);
    column->addWidget(_privacy, 0, Qt::AlignHCenter);

    _scroll = new PageColumn(_form, kForm);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch factors split the row 11 : 10, so 1050 px give the panel about 550 and the form
    // 500. A hidden panel takes no room in the layout, and the form then gets the whole row.
    row->addWidget(_brand, 11);
    row->addWidget(_scroll, 10);
    setBody(row);

    // This has to come last, since render uses _scroll, _eye and both fields, which the
    // constructor's body creates.
    render();
}

// Brings texts, colours and _state into the widgets. It leaves the typed user name and password
// alone, so it can run while the user is typing, as it does from _clearError.
void LoginScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());

    paintLabel(_title, textFont(kLogin.title), TerminalPalette::c(palette.text));
    _title->setText(app.t(QStringLiteral("auth.login_title"), QStringLiteral("Sign In")));
    _usernameLabel->setText(app.t(QStringLiteral("auth.username"), QStringLiteral("Username")));
    _passwordLabel->setText(app.t(QStringLiteral("auth.password"), QStringLiteral("Password")));
    // The labels sit above the field rows, not inside them, so readers are told the names here.
    _username->editor()->setAccessibleName(_usernameLabel->text());
    _password->editor()->setAccessibleName(_passwordLabel->text());
    // The text and the icon name what a click will do, not the present state: while the password
    // is visible they say "Hide password" and show visibility_off.
    _eye->setText(
        _state.showPassword
            ? app.t(QStringLiteral("auth.hide_password"), QStringLiteral("Hide password"))
            : app.t(QStringLiteral("auth.show_password"), QStringLiteral("Show password")));
    _password->editor()->setEchoMode(_state.showPassword ? QLineEdit::Normal : QLineEdit::Password);
    _eye->setIcon(glyphIcon(_state.showPassword ? QStringLiteral("visibility_off")
                                                : QStringLiteral("visibility"),
                            TerminalPalette::c(palette.textMuted)));
    _password->setError(_state.error);
    _remember->setText(app.t(QStringLiteral("auth.remember_me"), QStringLiteral("Remember me")));
    _signIn->setLabel(app.t(QStringLiteral("auth.sign_in"), QStringLiteral("Sign In")));
    _signIn->setLoading(_state.busy);
    _signIn->setEnabled(!_state.busy);
    _language->setLabel(app.t(QStringLiteral("user.language"), QStringLiteral("Language")));
    _changeServerButton->setLabel(
        app.t(QStringLiteral("mobile.change_server"), QStringLiteral("Change server")));
    _privacy->setText(
        app.t(QStringLiteral("mobile.privacy_policy"), QStringLiteral("Privacy Policy")));
    // When no host can be taken from the base address, the panel gets an empty string and hides
    // its footer.
    _brand->render(serverHost(ApiClient::instance().baseUrl()).value_or(QString()),
                   app.t(QStringLiteral("mobile.server_info"), QStringLiteral("Server")));
    _layOut();
}

void LoginScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    _layOut();
}

// The form's page column decides through fit() whether the brand panel is shown. The question is
// asked again after each resize and at the end of each render.
void LoginScreen::_layOut() {
    _brand->setVisible(_scroll->fit());
}

// Both fields call this on every change. The early return spares a full render per keystroke when
// no error is showing.
void LoginScreen::_clearError() {
    if (_state.error.isEmpty()) return;
    _state.error.clear();
    render();
}

void LoginScreen::_startLogin() {
    // Enter in the password field can arrive again while the first request runs.
    if (_state.busy) return;
    // QCoro tasks begin to run at once, so _login has already set busy when it first waits, and a
    // second Enter stops at the check above.
    runDetached(_login());
}

// Copies both fields before the first wait, so editing them during the request does not change
// what is sent. Each way out before _finish clears busy or leaves before setting it; otherwise the
// button would stay disabled.
QCoro::Task<> LoginScreen::_login() {
    const QString username = _username->text();
    const QString password = _password->text();
    if (username.isEmpty() || password.isEmpty()) {
        _state.error = OrvoAppState::of(this).t(QStringLiteral("mobile.fill_all_fields"),
                                                QStringLiteral("Fill in all fields"));
        render();
        co_return;
    }
    _state.busy = true;
    _state.error.clear();
    // Rendered before the wait, so that the button shows its loading state and the old error is
    // gone while the request runs.
    render();
    // Arguments of awaited calls are named: temporaries do not survive the suspension here.
    const TranslateFn t = translatorOf(this);
    const SignInAttempt attempt =
        co_await guarded(this, requestSignIn(&_api, username, password, t));
    if (!attempt.response) {
        _state.busy = false;
        _state.error = attempt.error;
        render();
        co_return;
    }
    if (needsSecondFactor(*attempt.response)) {
        // Cleared before the dialog opens, because cancelling the dialog starts nothing that would
        // enable the button again.
        _state.busy = false;
        render();
        // needsSecondFactor has checked that temp_token holds a value, which makes this
        // dereference valid.
        _askSecondFactor(*attempt.response->temp_token);
        co_return;
    }
    // busy stays set from here on; _finish clears it.
    const LoginResponse response = *attempt.response;
    co_await _finish(response);
}

// open() returns at once, and the outcome arrives later through finished, which QDialog emits for
// acceptance and rejection alike. Only an accepted dialog carries a response, so after Cancel the
// form simply waits for the next try.
void LoginScreen::_askSecondFactor(const QString &tempToken) {
    auto *dialog = new TwoFaDialog(this, tempToken);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        const std::optional<LoginResponse> response = dialog->response();
        // The dialog is still emitting its signal here, so it is deleted later from the event loop
        // rather than directly.
        dialog->deleteLater();
        if (response) _startFinish(*response);
    });
    dialog->open();
}

// Sets busy again, since _login cleared it before opening the dialog, and starts the coroutine
// that the plain signal handler cannot await.
void LoginScreen::_startFinish(LoginResponse response) {
    _state.busy = true;
    render();
    runDetached(_finish(std::move(response)));
}

QCoro::Task<> LoginScreen::_finish(LoginResponse response) {
    // The remember box stays usable during the request, so its setting at this moment counts, not
    // the one from when sign-in began.
    const bool remembered =
        co_await guarded(this, completeSignIn(&ApiClient::instance(), response, _state.remember));
    _state.busy = false;
    OrvoAppState &app = OrvoAppState::of(this);
    // A session that could not be saved is still signed in, so the user is only told about it and
    // goes on to /home. The notice is given the window because this page is about to be left.
    if (!remembered)
        Notice::show(window(), app.t(QStringLiteral("mobile.session_not_remembered"),
                                     QStringLiteral("Signed in, but this session could not be "
                                                    "remembered on this computer")));
    app.router().go(QStringLiteral("/home"));
}

void LoginScreen::_openLanguagePicker() {
    auto *list = new LanguageList(std::nullopt);
    auto *sheet = new BottomSheet(window(), list);
    // The connections below have the sheet as their context and so do not end with this screen.
    // The QPointer turns null if the screen is destroyed first, and the choice is then dropped.
    QPointer<LoginScreen> self(this);
    connect(list, &LanguageList::picked, sheet, [self, sheet](const QString &code) {
        // Connected only after a pick, so closing the sheet without one changes nothing, and
        // before dismiss(), so the signal cannot be missed. The language changes once the sheet
        // has gone.
        connect(sheet, &BottomSheet::dismissed, sheet, [self, code] {
            if (!self) return;
            runDetached(OrvoAppState::of(self).changeLanguage(code));
        });
        sheet->dismiss();
    });
    sheet->open();
}

// The router moves to /setup only after forgetEverything has finished.
QCoro::Task<> LoginScreen::_changeServer() {
    co_await guarded(this, forgetEverything());
    OrvoAppState::of(this).router().go(QStringLiteral("/setup"));
}

} // namespace orvo
