/*
 * Asks for a server address, tests it and, when the test succeeds, moves on to the login route.
 * The constructor builds the widget tree once; what changes afterwards is kept in `_state`, and
 * render() copies it into the widgets, so handlers alter `_state` first and render after. The
 * button and the field's submit both enter through _startTest(), which runs the _testConnection()
 * coroutine detached. A picked language takes its own path through _pickLanguage() and
 * _applyLanguage() and meets the test only in `_state.language`.
 */
#include "screens/setup/setup_screen.h"

#include "config/accent_ink.h"
#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/connection_test.h"
#include "data/repositories/locale_manager.h"
#include "screens/screen_support.h"
#include "screens/setup/language_dropdown.h"
#include "screens/setup/setup_style.h"
#include "widgets/logo_box.h"
#include "widgets/page_column.h"
#include "widgets/privacy_link.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orvo {
namespace {

constexpr int kDesktopColumn = 440;
// Windows narrower than this get the smaller logo; a width of exactly 375 still gets the larger
// one.
constexpr int kNarrowWindow = 375;

} // namespace

SetupScreen::SetupScreen(QWidget *parent)
    : Page(parent)
    , _column(new QWidget)
    , _logo(new LogoBox(LogoBoxLook{}))
    , _languageLabel(new TerminalLabel(QString()))
    , _language(new LanguageDropdown)
    , _title(new QLabel)
    , _subtitle(new QLabel)
    , _addressLabel(new TerminalLabel(QString())) {
    // Starting from the device's language gives the picker and the later string download a code
    // even when the user never picks one.
    _state.language = LocaleManager::detectDeviceLocale();

    TerminalFieldRowOptions address;
    address.mono = true;
    address.keyboard = Qt::ImhUrlCharactersOnly;
    // Only the first edit after a failure has work to do: it clears the error and renders. Later
    // edits find no error and return at once.
    address.onChanged = [this](const QString &) {
        if (_state.error.isEmpty()) return;
        _state.error.clear();
        render();
    };
    address.onSubmitted = [this](const QString &) { _startTest(); };
    _address = new TerminalFieldRow(address);

    auto *cardBody = new QWidget;
    auto *cardRow = new QHBoxLayout(cardBody);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(kSetup.cardGap);
    auto *check = MaterialIcon::label(QStringLiteral("check_circle"), kSetup.checkIcon);
    // No member keeps this label, so render() finds it again by this object name; the two strings
    // have to stay equal.
    check->setObjectName(QStringLiteral("serverCheck"));
    _serverName = new QLabel;
    _serverName->setObjectName(QStringLiteral("serverName"));
    _serverTag = new TerminalCornerTag(QString());
    cardRow->addWidget(check);
    cardRow->addWidget(_serverName, 1);
    cardRow->addWidget(_serverTag);
    const int pad = kSetup.cardPadding;
    _serverCard = new TerminalCard(cardBody, TerminalCardOptions{QMargins(pad, pad, pad, pad)});

    _connect =
        new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    _connect->setFullWidth(true);
    _connect->setTrailingIcon(QStringLiteral("arrow_forward"));
    _connect->setOnPressed([this] { _startTest(); });
    _privacy = new PrivacyLink;

    auto *header = new QHBoxLayout;
    header->setSpacing(kSetup.headerGap);
    auto *languageColumn = new QVBoxLayout;
    languageColumn->setSpacing(kSetup.languageGap);
    languageColumn->addStretch();
    languageColumn->addWidget(_languageLabel);
    languageColumn->addWidget(_language, 0, Qt::AlignLeft);
    languageColumn->addStretch();
    header->addWidget(_logo, 0, Qt::AlignVCenter);
    header->addLayout(languageColumn, 1);

    _title->setWordWrap(true);
    _subtitle->setWordWrap(true);
    // The name is supplied by the server, so it is shown literally and markup in it is not
    // interpreted.
    _serverName->setTextFormat(Qt::PlainText);

    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    // Spacing is zero because the gaps differ from one another and are added one by one between
    // the rows.
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(kSetup.titleGap);
    column->addWidget(_title);
    column->addSpacing(kSetup.subtitleGap);
    column->addWidget(_subtitle);
    column->addSpacing(kSetup.formGap);
    column->addWidget(_addressLabel);
    column->addSpacing(kSetup.labelGap);
    column->addWidget(_address);
    column->addSpacing(kSetup.blockGap);
    column->addWidget(_serverCard);
    column->addSpacing(kSetup.blockGap);
    column->addWidget(_connect);
    column->addSpacing(kSetup.privacyGap);
    column->addWidget(_privacy, 0, Qt::AlignHCenter);

    _scroll = new PageColumn(_column, {.maxWide = kDesktopColumn, .vertical = Qt::AlignVCenter});
    setBody(_scroll);

    connect(_language, &LanguageDropdown::picked, this, &SetupScreen::_pickLanguage);
    // Has to come last: render() uses `_scroll`, `_address`, `_serverCard` and `_connect`, which
    // get their values in this body and not in the initializer list.
    render();
}

// Repeatable by design: it creates nothing and only overwrites texts, colours and flags, so it can
// follow each change of `_state`. Texts are looked up anew on each call, which is how new strings
// reach the widgets.
void SetupScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();

    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());

    _languageLabel->setText(app.t(QStringLiteral("user.language"), QStringLiteral("Language")));
    _language->setCode(_state.language);
    paintLabel(_title, textFont(kSetup.title), TerminalPalette::c(palette.text));
    _title->setText(
        app.t(QStringLiteral("mobile.setup_title"), QStringLiteral("Connect to Server")));
    paintLabel(_subtitle, textFont(kSetup.subtitle), TerminalPalette::c(palette.textDim));
    _subtitle->setText(app.t(QStringLiteral("mobile.setup_subtitle"),
                             QStringLiteral("Enter the server URL provided by your provider")));
    _addressLabel->setText(
        app.t(QStringLiteral("mobile.server_url"), QStringLiteral("Server URL")));
    _address->setHint(app.t(QStringLiteral("mobile.server_url_placeholder"),
                            QStringLiteral("https://panel.example.com")));
    _address->setError(_state.error);

    // Stays hidden until a test has returned a name; a server that reports an empty one leaves it
    // hidden.
    _serverCard->setVisible(!_state.serverName.isEmpty());
    auto *check = _serverCard->findChild<QLabel *>(QStringLiteral("serverCheck"));
    paintLabel(check, MaterialIcon::font(kSetup.checkIcon),
               AccentInk::on(style, palette.surface, InkSize::Large));
    paintLabel(_serverName, textFont(kSetup.serverName), TerminalPalette::c(palette.text));
    _serverName->setText(_state.serverName);
    _serverTag->setText(app.t(QStringLiteral("mobile.server_info"), QStringLiteral("Server")));

    _connect->setLabel(app.t(QStringLiteral("mobile.connect"), QStringLiteral("Connect")));
    _connect->setLoading(_state.busy);
    _connect->setEnabled(!_state.busy);
    _privacy->setText(
        app.t(QStringLiteral("mobile.privacy_policy"), QStringLiteral("Privacy Policy")));
    _layOut();
}

void SetupScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    _layOut();
}

// Runs after a resize and at the end of render(). The logo follows the window's width and not the
// column's: 374 gives 56, 375 gives 72.
void SetupScreen::_layOut() {
    _scroll->fit();
    _logo->setSide(window()->width() < kNarrowWindow ? 56 : 72);
}

void SetupScreen::_startTest() {
    // Disabling the button is not enough, because submitting the address field also leads here.
    // This check keeps a second test from starting while one runs.
    if (_state.busy) return;
    runDetached(_testConnection());
}

// Runs in two awaited stages, first the connection test and then the string download. `busy` is
// raised before the first and lowered after the second, or earlier when the test fails.
QCoro::Task<> SetupScreen::_testConnection() {
    // Copied before the first suspension, so edits made while the test runs do not change the
    // address being tested.
    const QString typed = _address->text();
    // Blanks alone count as no input and end here, before `busy` is touched. Trimming serves this
    // check only; the text goes to the test as typed.
    if (typed.trimmed().isEmpty()) {
        _state.error = OrvoAppState::of(this).t(QStringLiteral("mobile.enter_url"),
                                                QStringLiteral("Enter a URL"));
        render();
        co_return;
    }
    _state.busy = true;
    _state.error.clear();
    render();
    // Arguments of awaited calls are named: temporaries do not survive the suspension here.
    const TranslateFn t = translatorOf(this);
    // The test gets the shared client and this screen's `_api` by address, so both have to outlive
    // the wait. A failed test comes back with `ok` false and the message to show.
    const ConnectionResult result =
        co_await guarded(this, testConnection(&ApiClient::instance(), &_api, typed, t));
    if (!result.ok) {
        // Lowered before rendering, otherwise the button would stay disabled and the user could
        // not try again.
        _state.busy = false;
        _state.error = result.error;
        render();
        co_return;
    }
    _state.serverName = result.siteName;
    // Shows the server card while `busy` is still set, so the button keeps its loading look during
    // the string download.
    render();
    // The language is read here and not at the start, so one picked during the test is the one
    // loaded.
    co_await guarded(this, LocaleManager::instance().fetchAndCacheStrings(_state.language));
    _state.busy = false;
    // Strings are updated before the route changes, so the next page does not start from the
    // previous ones.
    OrvoAppState::of(this).updateStrings();
    OrvoAppState::of(this).router().go(QStringLiteral("/login"));
}

// Records and shows the choice before the locale is applied, so the picker reacts without waiting
// for the coroutine.
void SetupScreen::_pickLanguage(const QString &code) {
    _state.language = code;
    render();
    runDetached(_applyLanguage(code));
}

// The code is taken by value because the coroutine outlives the caller's reference: its frame
// needs a copy that lasts across the suspension.
QCoro::Task<> SetupScreen::_applyLanguage(QString code) {
    try {
        co_await guarded(this, LocaleManager::instance().setLocale(code));
    } catch (const std::exception &) {
        // The language stays as it was; the picker already shows the choice.
        co_return;
    }
    OrvoAppState::of(this).updateStrings();
}

} // namespace orvo
