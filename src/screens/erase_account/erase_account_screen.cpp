/*
 * Runs the account erasure form from typing to the final dialog. The rows hold the typed text,
 * _state holds the busy flag, error and profile, and render copies that state into the widgets, so
 * a change to _state is followed by a render call. A click on the delete button starts
 * _confirmAndErase, which sends the form and then either shows an error and frees the form again,
 * or opens the success dialog, whose end leads to the setup route. The profile loads separately
 * and only decides whether a code is asked for.
 */
#include "screens/erase_account/erase_account_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/repositories/session_actions.h"
#include "screens/erase_account/digits_filter.h"
#include "screens/erase_account/erase_button.h"
#include "screens/erase_account/erase_style.h"
#include "screens/erase_account/erase_success_dialog.h"
#include "screens/erase_account/erase_warning_card.h"
#include "screens/screen_support.h"
#include "widgets/page_column.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace orvo {
namespace {

// Erases the account on the server and then everything stored here: once the server has
// confirmed, nothing local may outlive the account, whether or not the screen is still shown.
QCoro::Task<> eraseEverywhere(ApiService *api, QString phrase, QString password,
                              std::optional<QString> code) {
    // A refusal throws out of this line, so the two local steps below are skipped and the user
    // keeps the session. The base URL goes last, after the stored data has been cleared.
    co_await api->eraseAccount(phrase, password, code);
    co_await forgetEverything();
    ApiClient::instance().clearBaseUrl();
}

TerminalFieldRow *field(std::function<void()> edited, bool obscure, QValidator *filter = nullptr,
                        Qt::InputMethodHints keyboard = Qt::ImhNone) {
    TerminalFieldRowOptions options;
    options.obscure = obscure;
    options.mono = true;
    options.filter = filter;
    options.keyboard = keyboard;
    // The new text is dropped because form() reads all three rows afresh whenever it is needed.
    options.onChanged = [edited = std::move(edited)](const QString &) { edited(); };
    return new TerminalFieldRow(options);
}

} // namespace

// The labels and buttons start with empty texts; render fills them in, and does so again on each
// later call, so translated wording lives there alone.
EraseAccountScreen::EraseAccountScreen(QWidget *parent)
    : Page(parent)
    , _column(new QWidget)
    , _warning(new EraseWarningCard)
    , _passwordLabel(new TerminalLabel(QString()))
    , _codeLabel(new TerminalLabel(QString()))
    , _phraseLabel(new TerminalLabel(QString()))
    , _error(new QLabel)
    , _delete(new EraseButton)
    , _cancel(new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Md)) {
    addTitleBar([this] { _close(); });
    const auto edited = [this] { _edited(); };
    _password = field(edited, true);
    _code = field(edited, false, new DigitsFilter, Qt::ImhDigitsOnly);
    _phrase = field(edited, false);
    _phrase->setHint(kErasePhrase);
    _error->setWordWrap(true);
    _error->setTextFormat(Qt::PlainText);
    _error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _cancel->setFullWidth(true);
    _cancel->setOnPressed([this] { _close(); });
    connect(_delete, &QAbstractButton::clicked, this, [this] { runDetached(_confirmAndErase()); });

    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_warning);
    column->addSpacing(kErase.warningGap);
    const std::pair<QWidget *, QWidget *> groups[] = {
        {_passwordLabel, _password}, {_codeLabel, _code}, {_phraseLabel, _phrase}};
    // Each label and row share a wrapper whose bottom margin is the gap to the next field. Hiding
    // the wrapper therefore removes the gap too, which render relies on for the code field.
    for (const auto &[label, row] : groups) {
        auto *group = new QWidget;
        auto *lines = new QVBoxLayout(group);
        lines->setContentsMargins(0, 0, 0, kErase.fieldGap);
        lines->setSpacing(kErase.labelGap);
        lines->addWidget(label);
        lines->addWidget(row);
        column->addWidget(group);
    }
    column->addWidget(_error);
    column->addSpacing(kErase.fieldGap);
    column->addWidget(_delete);
    column->addSpacing(kErase.buttonGap);
    column->addWidget(_cancel);
    column->addStretch(1);

    _scroll = new PageColumn(_column, {.maxWide = kErase.maxWide});
    setBody(_scroll);

    // Has to follow the creation of the rows and of _scroll, since it reads the form and paints
    // the scroll area. The profile is requested after that, as its arrival calls render again.
    render();
    runDetached(_loadProfile());
}

// twoFactor stays false until a profile has been loaded, so before that, or after a failed load,
// the form counts as complete without a code.
EraseForm EraseAccountScreen::form() const {
    return {_password->text(), _code->text(), _phrase->text(),
            _state.profile && _state.profile->two_factor_enabled};
}

void EraseAccountScreen::render() {
    const TranslateFn t = translatorOf(this);
    paintPage(this);
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());
    titleBar()->setTitle(
        t(QStringLiteral("mobile.erase_screen_title"), QStringLiteral("Delete account")));
    titleBar()->setBackLabel(t(QStringLiteral("common.back"), QStringLiteral("Back")));
    _warning->render(
        t(QStringLiteral("mobile.erase_warning_title"), QStringLiteral("Permanent deletion")),
        t(QStringLiteral("mobile.erase_warning_body"),
          QStringLiteral("This will permanently delete your account. Personal data (username, "
                         "email, phone, IPs, files, orders, payment proofs) will be removed or "
                         "anonymized. This action is irreversible.")));
    _passwordLabel->setText(
        t(QStringLiteral("user.current_password"), QStringLiteral("Current password")));
    const bool twoFactor = form().twoFactor;
    // The parent is the wrapper built in the constructor, so label, field and gap appear or vanish
    // together. Placing the label directly in the column would make this hide the whole form.
    _codeLabel->parentWidget()->setVisible(twoFactor);
    _codeLabel->setText(t(QStringLiteral("user.totp_code"), QStringLiteral("2FA code")));
    _phraseLabel->setText(t(QStringLiteral("mobile.erase_type_phrase"),
                            QStringLiteral("Type DELETE MY ACCOUNT to confirm")));
    // The labels sit above the field rows, so readers are told the fields' names here.
    _password->editor()->setAccessibleName(_passwordLabel->text());
    _code->editor()->setAccessibleName(_codeLabel->text());
    _phrase->editor()->setAccessibleName(_phraseLabel->text());
    paintLabel(_error, textFont(kErase.error), QColor::fromRgba(kEraseColours.error));
    _error->setText(_state.error);
    _error->setVisible(!_state.error.isEmpty());
    _delete->setText(t(QStringLiteral("mobile.erase_btn"), QStringLiteral("Delete my account")));
    _delete->setBusy(_state.busy);
    // Evaluated on each render, and _edited renders on each change, so the button follows the
    // typing. With two-factor on, a five-digit code leaves it disabled and the sixth digit enables
    // it.
    _delete->setEnabled(!_state.busy && form()._formOk());
    _cancel->setLabel(t(QStringLiteral("common.cancel"), QStringLiteral("Cancel")));
    // While busy the handler is emptied, and _close checks the flag as well, because the title
    // bar's back action also calls it.
    _cancel->setOnPressed(_state.busy ? std::function<void()>() : [this] { _close(); });
    _layOut();
}

void EraseAccountScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    _layOut();
}

void EraseAccountScreen::_layOut() {
    _scroll->fit();
}

// An error speaks of the values last sent, so the first edit afterwards removes it.
void EraseAccountScreen::_edited() {
    _state.error.clear();
    render();
}

void EraseAccountScreen::_close() {
    if (_state.busy) return;
    OrvoAppState::of(this).router().pop();
}

QCoro::Task<> EraseAccountScreen::_loadProfile() {
    try {
        UserProfile profile = co_await guarded(this, _api.getProfile());
        _state.profile = std::move(profile);
        render();
    } catch (const std::exception &) {
        // Without the profile the screen asks for no code; the server still decides.
    }
}

// The form is copied before the first suspension, so what is sent is what was checked, whatever
// happens to the fields meanwhile. Busy is set before the request starts, which makes a second
// click return at the guard.
QCoro::Task<> EraseAccountScreen::_confirmAndErase() {
    const EraseForm typed = form();
    if (_state.busy || !typed._formOk()) co_return;
    _state.busy = true;
    _state.error.clear();
    render();
    // Trimmed as in the form's own check: a phrase with a trailing space passes there and is sent
    // without it. The password goes out exactly as typed, since blanks may be part of it.
    const QString phrase = typed.phrase.trimmed();
    const QString password = typed.password;
    const QString trimmedCode = typed.code.trimmed();
    // An empty code is sent as no code at all, not as an empty string.
    const std::optional<QString> code =
        trimmedCode.isEmpty() ? std::nullopt : std::optional<QString>(trimmedCode);
    try {
        co_await guarded(this, eraseEverywhere(&_api, phrase, password, code));
    } catch (const RequestCancelled &) {
        // Leaves without rendering or changing _state, unlike the failures below, which unlock the
        // form for another try.
        co_return;
    } catch (const ApiException &error) {
        _state.error = errorMessageFor(error, translatorOf(this));
        _state.busy = false;
        render();
        co_return;
    } catch (const std::exception &error) {
        _state.error = QString::fromUtf8(error.what());
        _state.busy = false;
        render();
        co_return;
    }
    // Busy stays set after success, so the form behind the dialog can be neither sent again nor
    // closed.
    _showSuccessDialog();
}

void EraseAccountScreen::_showSuccessDialog() {
    const TranslateFn t = translatorOf(this);
    auto *dialog = new EraseSuccessDialog(
        this, t(QStringLiteral("mobile.erase_success_title"), QStringLiteral("Account deleted")),
        t(QStringLiteral("mobile.erase_success_body"),
          QStringLiteral("Your account has been deleted. Thanks for using our service.")),
        t(QStringLiteral("common.continue"), QStringLiteral("Continue")));
    // open() returns at once and the dialog lives on after this method, so it is made on the heap
    // and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With this screen as the context, Qt drops the connection if the screen is destroyed first.
    // The route replaces the erased account's screens with setup.
    connect(dialog, &QDialog::finished, this,
            [this] { OrvoAppState::of(this).router().go(QStringLiteral("/setup")); });
    dialog->open();
}

} // namespace orvo
