/*
 * Checks a second-factor code while the dialog stays open. Verify or Enter starts _verify; a
 * failure shows its error at the field for another try, and a success stores the reply and closes
 * the dialog, after which the opener reads it through response(). _state.verifying disables the
 * controls and refuses reject() while a request runs.
 */
#include "screens/login/two_fa_dialog.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/text_events.h"
#include "context/orvo_app_state.h"
#include "screens/login/sign_in.h"
#include "screens/screen_support.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QVBoxLayout>

#include <algorithm>

namespace orvo {
namespace {

constexpr int kMaxWidth = 420;
constexpr int kWindowMargin = 24;

} // namespace

TwoFaDialog::TwoFaDialog(QWidget *parent, QString tempToken)
    : ThemedDialog(
          parent, translatorOf(parent),
          {QStringLiteral("mobile.2fa_title"), QStringLiteral("Two-Factor Authentication")},
          {QStringLiteral("mobile.2fa_subtitle"),
           QStringLiteral("Enter the code from your authenticator app or a recovery code")})
    , _tempToken(std::move(tempToken))
    , _codeLabel(new TerminalLabel(QString())) {
    setTitleIcon(QStringLiteral("shield"), [](const TerminalStyle &style) {
        return AccentInk::on(style, style.palette().surface, InkSize::Large).rgb();
    });

    TerminalFieldRowOptions code;
    code.mono = true;
    code.autofocus = true;
    // Typing removes an old error; without one there is nothing to redraw.
    code.onChanged = [this](const QString &) {
        if (_state.error.isEmpty()) return;
        _state.error.clear();
        render();
    };
    code.onSubmitted = [this](const QString &) { _startVerify(); };
    _code = new TerminalFieldRow(code);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_codeLabel);
    column->addWidget(_code);
    setBody(body);

    _cancel = addAction({QStringLiteral("common.cancel"), QStringLiteral("Cancel")},
                        [this] { reject(); });
    _verifyButton = addAction(
        {QStringLiteral("mobile.2fa_verify"), QStringLiteral("Verify")}, [this] { _startVerify(); },
        TerminalButtonVariant::Primary);

    // Lets an open dialog follow a change of its texts. With this as the receiver, the connection
    // ends when the dialog is destroyed.
    connect(&TextEvents::instance(), &TextEvents::changed, this, &TwoFaDialog::render);
    // Has to follow both addAction calls, because render uses the buttons they return.
    render();
}

void TwoFaDialog::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    _codeLabel->setText(app.t(QStringLiteral("mobile.2fa_code"), QStringLiteral("2FA Code")));
    _code->setHint(
        app.t(QStringLiteral("mobile.2fa_hint"), QStringLiteral("6 digits or recovery code")));
    _code->setError(_state.error);
    _code->setEnabled(!_state.verifying);
    _cancel->setEnabled(!_state.verifying);
    _verifyButton->setLoading(_state.verifying);
    _verifyButton->setEnabled(!_state.verifying);
}

// QDialog also sends Escape and the window's close button here, so this one check covers them
// together with Cancel. Closing in the middle of a check would lose a reply that may complete the
// sign-in.
void TwoFaDialog::reject() {
    if (_state.verifying) return;
    QDialog::reject();
}

void TwoFaDialog::showEvent(QShowEvent *event) {
    if (QWidget *host = parentWidget() ? parentWidget()->window() : nullptr) {
        // A host 400 px wide gives 400 - 48 = 352, and from 468 px on the width stays at 420. A
        // host under 48 px would give a negative width, hence the clamp to 0.
        const int width = std::min(kMaxWidth, host->width() - 2 * kWindowMargin);
        setFixedWidth(std::max(width, 0));
        // The width is fixed first, since wrapped text takes its height from it, and the move
        // below needs the final height.
        adjustSize();
        const QPoint centre = host->mapToGlobal(host->rect().center());
        move(centre.x() - this->width() / 2, centre.y() - height() / 2);
    }
    QDialog::showEvent(event);
}

void TwoFaDialog::_startVerify() {
    if (_state.verifying) return;
    runDetached(_verify());
}

QCoro::Task<> TwoFaDialog::_verify() {
    // Trimmed first, so a code of nothing but spaces counts as empty and is not sent.
    const QString code = _code->text().trimmed();
    const TranslateFn t = translatorOf(this);
    if (code.isEmpty()) {
        _state.error =
            t(QStringLiteral("mobile.2fa_code_required"), QStringLiteral("Enter the code"));
        render();
        co_return;
    }
    // Set before the wait, so another Enter stops in _startVerify.
    _state.verifying = true;
    _state.error.clear();
    render();
    const SignInAttempt attempt =
        co_await guarded(this, requestSecondFactor(&_api, _tempToken, code, t));
    _state.verifying = false;
    if (attempt.response) {
        // Stored before accept(), which emits finished: the login screen reads response() in that
        // handler and would take an empty one for a cancel.
        _response = attempt.response;
        accept();
        co_return;
    }
    _state.error = attempt.error;
    render();
}

} // namespace orvo
