/*
 * Declares a page that keeps its flags and error text in one State, which methods change before
 * render() shows it. The two sign-in steps come in pairs: a plain method that signal handlers can
 * call, and a coroutine that does the waiting.
 */
#pragma once

#include "data/api/api_service.h"
#include "data/models/auth.h"
#include "widgets/page.h"

#include <QCoroTask>

class QLabel;

namespace orvo {

class BrandPanel;
class PageColumn;
class PrivacyLink;
class RememberMeToggle;
class TerminalButton;
class TerminalFieldRow;
class TerminalLabel;

// Sign-in against the stored server, with a second factor when the account asks for one.
class LoginScreen : public Page {
    Q_OBJECT

public:
    explicit LoginScreen(QWidget *parent = nullptr);

    void render() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        bool showPassword = false;
        bool remember = true;
        // Set while a sign-in request or its completion runs; it blocks _startLogin and disables
        // the button.
        bool busy = false;
        // Empty means that there is no error to show.
        QString error;
    };

    void _startLogin();
    QCoro::Task<> _login();
    void _askSecondFactor(const QString &tempToken);
    void _startFinish(LoginResponse response);
    QCoro::Task<> _finish(LoginResponse response);
    void _openLanguagePicker();
    QCoro::Task<> _changeServer();
    void _clearError();
    void _layOut();

    State _state;
    // requestSignIn receives its address, so it has to stay alive for as long as the request runs.
    ApiService _api;
    BrandPanel *_brand;
    PageColumn *_scroll;
    QWidget *_form;
    QLabel *_title;
    TerminalLabel *_usernameLabel;
    TerminalFieldRow *_username;
    TerminalLabel *_passwordLabel;
    TerminalFieldRow *_password;
    QAction *_eye;
    RememberMeToggle *_remember;
    TerminalButton *_signIn;
    TerminalButton *_language;
    TerminalButton *_changeServerButton;
    PrivacyLink *_privacy;
};

} // namespace orvo
