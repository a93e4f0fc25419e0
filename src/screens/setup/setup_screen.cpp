#include "screens/setup/setup_screen.h"
#include "widgets/page_column.h"
#include "widgets/widget_paint.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/connection_test.h"
#include "data/repositories/locale_manager.h"
#include "screens/screen_support.h"
#include "screens/setup/language_dropdown.h"
#include "widgets/logo_box.h"
#include "widgets/privacy_link.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orvo {
namespace {

constexpr int kDesktopColumn = 440;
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
    _state.language = LocaleManager::detectDeviceLocale();

    TerminalFieldRowOptions address;
    address.mono = true;
    address.keyboard = Qt::ImhUrlCharactersOnly;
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
    cardRow->setSpacing(10);
    auto *check = new QLabel(MaterialIcon::glyph(QStringLiteral("check_circle")));
    check->setObjectName(QStringLiteral("serverCheck"));
    _serverName = new QLabel;
    _serverName->setObjectName(QStringLiteral("serverName"));
    _serverTag = new TerminalCornerTag(QString());
    cardRow->addWidget(check);
    cardRow->addWidget(_serverName, 1);
    cardRow->addWidget(_serverTag);
    _serverCard = new TerminalCard(cardBody, TerminalCardOptions{QMargins(14, 14, 14, 14)});

    _connect =
        new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    _connect->setFullWidth(true);
    _connect->setTrailingIcon(QStringLiteral("arrow_forward"));
    _connect->setOnPressed([this] { _startTest(); });
    _privacy = new PrivacyLink;

    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    auto *languageColumn = new QVBoxLayout;
    languageColumn->setSpacing(6);
    languageColumn->addStretch();
    languageColumn->addWidget(_languageLabel);
    languageColumn->addWidget(_language, 0, Qt::AlignLeft);
    languageColumn->addStretch();
    header->addWidget(_logo, 0, Qt::AlignVCenter);
    header->addLayout(languageColumn, 1);

    _title->setWordWrap(true);
    _subtitle->setWordWrap(true);
    _serverName->setTextFormat(Qt::PlainText);

    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(32);
    column->addWidget(_title);
    column->addSpacing(8);
    column->addWidget(_subtitle);
    column->addSpacing(28);
    column->addWidget(_addressLabel);
    column->addSpacing(8);
    column->addWidget(_address);
    column->addSpacing(16);
    column->addWidget(_serverCard);
    column->addSpacing(16);
    column->addWidget(_connect);
    column->addSpacing(20);
    column->addWidget(_privacy, 0, Qt::AlignHCenter);

    _scroll = new PageColumn(_column, {.maxWide = kDesktopColumn, .vertical = Qt::AlignVCenter});
    setBody(_scroll);

    connect(_language, &LanguageDropdown::picked, this, &SetupScreen::_pickLanguage);
    connect(&OrvoAppState::of(this), &OrvoAppState::stringsChanged, this, &SetupScreen::render);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &SetupScreen::render);
    render();
}

void SetupScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    const QRgb accent = TerminalStyle::of(this).accent().color;

    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());

    _languageLabel->setText(app.t(QStringLiteral("user.language"), QStringLiteral("Language")));
    _language->setCode(_state.language);
    const TextStyle headline =
        textStyle(TextRole::HeadlineMedium, TerminalTokens::displayFont(), palette);
    paintLabel(_title, headline.font, headline.color);
    _title->setText(
        app.t(QStringLiteral("mobile.setup_title"), QStringLiteral("Connect to Server")));
    paintLabel(_subtitle, textStyle(TextRole::BodyMedium, TerminalTokens::uiFont(), palette).font,
               TerminalPalette::c(palette.textDim));
    _subtitle->setText(app.t(QStringLiteral("mobile.setup_subtitle"),
                             QStringLiteral("Enter the server URL provided by your provider")));
    _addressLabel->setText(
        app.t(QStringLiteral("mobile.server_url"), QStringLiteral("Server URL")));
    _address->setHint(app.t(QStringLiteral("mobile.server_url_placeholder"),
                            QStringLiteral("https://panel.example.com")));
    _address->setError(_state.error);

    _serverCard->setVisible(!_state.serverName.isEmpty());
    auto *check = _serverCard->findChild<QLabel *>(QStringLiteral("serverCheck"));
    paintLabel(check, MaterialIcon::font(18), QColor::fromRgba(accent));
    paintLabel(_serverName, kitFont(TerminalTokens::monoFont(), 13, 600),
               TerminalPalette::c(palette.text));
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
    QWidget::resizeEvent(event);
    _layOut();
}

void SetupScreen::_layOut() {
    _scroll->fit();
    _logo->setSide(window()->width() < kNarrowWindow ? 56 : 72);
}

void SetupScreen::_startTest() {
    if (_state.busy) return;
    runDetached(_testConnection());
}

QCoro::Task<> SetupScreen::_testConnection() {
    QPointer<SetupScreen> self(this);
    const QString typed = _address->text();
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
    const ConnectionResult result =
        co_await testConnection(&ApiClient::instance(), &_api, typed, t);
    if (!self) co_return;
    if (!result.ok) {
        _state.busy = false;
        _state.error = result.error;
        render();
        co_return;
    }
    _state.serverName = result.siteName;
    render();
    co_await LocaleManager::instance().fetchAndCacheStrings(_state.language);
    if (!self) co_return;
    _state.busy = false;
    OrvoAppState::of(this).updateStrings();
    OrvoAppState::of(this).router().go(QStringLiteral("/login"));
}

void SetupScreen::_pickLanguage(const QString &code) {
    _state.language = code;
    render();
    [](QPointer<SetupScreen> self, QString picked) -> QCoro::Task<> {
        try {
            co_await LocaleManager::instance().setLocale(picked);
            if (self) OrvoAppState::of(self).updateStrings();
        } catch (const std::exception &) {
            // The language stays as it was; the picker already shows the choice.
        }
    }(this, code);
}

} // namespace orvo
