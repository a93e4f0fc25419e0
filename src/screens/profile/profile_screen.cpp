/*
 * Runs the profile page: builds the cards, loads the profile together with the site configuration,
 * and turns the cards' signals into navigation, requests or notices. The constructor assembles the
 * widgets, calls render() and starts _load(), which fills _state and renders again. render()
 * carries _state, the language and the page colours to the widgets, so a change to _state shows
 * only after it is called. The slower actions are coroutines that await their work through
 * guarded().
 */
#include "screens/profile/profile_screen.h"

#include "config/build_settings.h"
#include "config/responsive.h"
#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_exception.h"
#include "data/repositories/session_actions.h"
#include "platform/clipboard.h"
#include "platform/open_link.h"
#include "screens/profile/account_card.h"
#include "screens/profile/appearance_card.h"
#include "screens/profile/avatar_block.h"
#include "screens/profile/legal_cards.h"
#include "screens/profile/notifications_card.h"
#include "screens/profile/profile_style.h"
#include "screens/profile/server_card.h"
#include "screens/profile/support_card.h"
#include "screens/screen_support.h"
#include "utils/server_address.h"
#include "widgets/bottom_sheet.h"
#include "widgets/language_list.h"
#include "widgets/notice.h"
#include "widgets/page_column.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orvo {

ProfileScreen::ProfileScreen(QWidget *parent)
    : Page(parent)
    , _skeleton(new ProfileScreenSkeleton)
    , _column(new QWidget)
    , _avatar(new AvatarBlock)
    , _profileLabel(new TerminalLabel(QString()))
    , _account(new AccountCard)
    , _actionsLabel(new TerminalLabel(QString()))
    , _appearance(new AppearanceCard(OrvoAppState::of(this).themeController()))
    , _supportSlot(new QVBoxLayout)
    , _server(new ServerCard)
    , _legalLabel(new TerminalLabel(QString()))
    , _legal(new LegalCards)
    , _logout(
          new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Md)) {
    addTitleBar();
    _logout->setFullWidth(true);
    _logout->setLeadingIcon(QStringLiteral("logout"));
    // The callback is an ordinary function and cannot co_await, so runDetached() starts the
    // coroutine. The signal handlers below do the same.
    _logout->setOnPressed([this] { runDetached(_signOut()); });

    _supportSlot->setContentsMargins(0, 0, 0, 0);
    _supportSlot->setSpacing(0);
    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_avatar);
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(_profileLabel);
    column->addSpacing(kProfile.labelGap);
    column->addWidget(_account);
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(_actionsLabel);
    column->addSpacing(kProfile.labelGap);
    column->addWidget(_appearance);
    // An empty layout holds the support section's place, because its contents depend on the loaded
    // configuration. The section's leading gap is added in _showSupport(), so without the section
    // the neighbouring cards stand 20 pixels apart and not 40.
    column->addLayout(_supportSlot);
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(new NotificationsCard(OrvoAppState::of(this).orderWatch()));
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(_server);
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(_legalLabel);
    column->addSpacing(kProfile.labelGap);
    column->addWidget(_legal);
    column->addSpacing(kProfile.sectionGap);
    column->addWidget(_logout);
    column->addStretch(1);

    _scroll = new PageColumn(_column, {.maxWide = kProfile.maxWide});

    auto *bodyHost = new QWidget;
    _body = new QStackedLayout(bodyHost);
    _body->addWidget(_skeleton);
    _body->addWidget(_scroll);
    setBody(bodyHost);

    connect(_account, &AccountCard::languageTapped, this, &ProfileScreen::_openLanguages);
    connect(_server, &ServerCard::changeServerTapped, this,
            [this] { runDetached(_changeServer()); });
    connect(_legal, &LegalCards::privacyPolicyTapped, this,
            [] { openLink(QString::fromLatin1(kPrivacyPolicyUrl)); });
    connect(_legal, &LegalCards::serverDocumentTapped, this, [this](const QString &slug) {
        OrvoAppState::of(this).router().push(QStringLiteral("/profile/legal/") + slug);
    });
    connect(_legal, &LegalCards::exportTapped, this, [this] { runDetached(_exportData()); });
    connect(_legal, &LegalCards::eraseTapped, this,
            [this] { OrvoAppState::of(this).router().push(QStringLiteral("/profile/erase")); });
    // render() uses _body, _scroll and the title bar, so it has to follow their creation. It runs
    // before _load() to put the skeleton and the first texts in place while the requests are under
    // way.
    render();
    runDetached(_load());
}

void ProfileScreen::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TranslateFn t = translatorOf(this);
    paintPage(this);
    paintPage(_scroll->viewport());
    paintPage(_scroll->widget());

    titleBar()->setTitle(t(QStringLiteral("user.my_profile"), QStringLiteral("Profile")));
    _body->setCurrentWidget(_state.loading ? static_cast<QWidget *>(_skeleton) : _scroll);

    // Without a profile both strings are empty, so the avatar block shows "?" and hides the e-mail
    // line.
    const QString username = _state.profile ? _state.profile->username : QString();
    _avatar->render(username, _state.profile ? _state.profile->email : QString(),
                    t(QStringLiteral("common.copy"), QStringLiteral("Copy")));
    _profileLabel->setText(t(QStringLiteral("user.my_profile"), QStringLiteral("Profile")));
    _account->render(_state.profile, app.currentLocale(), t);
    _actionsLabel->setText(
        t(QStringLiteral("user.quick_actions"), QStringLiteral("Quick Actions")));
    // The label exists only after _showSupport() has built the section, while render() already
    // runs before that.
    if (_supportLabel)
        _supportLabel->setText(t(QStringLiteral("mobile.server_info"), QStringLiteral("Server")));
    _server->render(serverHost(ApiClient::instance().baseUrl()).value_or(QString()), t);
    _legalLabel->setText(
        t(QStringLiteral("mobile.legal_section"), QStringLiteral("Legal & data rights")));
    _legal->render(t);
    _logout->setLabel(t(QStringLiteral("layout.logout"), QStringLiteral("Log out")));
    _layOut();
}

void ProfileScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // The log-out button depends on the width, so a resize repeats this step alone rather than a
    // full render().
    _layOut();
}

void ProfileScreen::_layOut() {
    // Wide windows sign out from the side bar.
    _logout->setVisible(!_scroll->fit());
}

void ProfileScreen::_showSupport() {
    // A set _support means the section is already there, so a second call adds no duplicate
    // widgets or gaps. _load() stores the configuration before calling, which the dereference
    // below needs.
    if (_support || !SupportCard::hasChannels(_state.config)) return;
    // The label starts empty and gets its text from the next render().
    _supportLabel = new TerminalLabel(QString());
    _support = new SupportCard(*_state.config);
    _supportSlot->addSpacing(kProfile.sectionGap);
    _supportSlot->addWidget(_supportLabel);
    _supportSlot->addSpacing(kProfile.labelGap);
    _supportSlot->addWidget(_support);
}

QCoro::Task<> ProfileScreen::_load() {
    const auto [profile, config] =
        co_await guarded(this, bothOrNothing(_api.getProfile(), _api.getConfig()));
    // The two results are stored together or not at all. If one is missing, loading still ends
    // below, and the page replaces the skeleton with empty profile values and no support section.
    if (profile && config) {
        _state.profile = profile;
        _state.config = config;
        // Built before the render() below, so the new label gets its text in the same pass.
        _showSupport();
    }
    _state.loading = false;
    render();
}

QCoro::Task<> ProfileScreen::_exportData() {
    // Success and failure both leave their message here, and one call at the end shows it. Only a
    // cancelled request returns early and shows nothing.
    QString notice;
    // Handlers are tried in order, so the general std::exception must stay last or it would also
    // take the derived types. An ApiException gets a message in the user's language, while other
    // errors show their own what() text.
    try {
        const QByteArray bytes = co_await guarded(this, _api.downloadDataExport());
        // The export is a JSON document, so UTF-8: names in any script survive the copy.
        Clipboard::instance().setText(QString::fromUtf8(bytes));
        notice = OrvoAppState::of(this).t(QStringLiteral("mobile.export_copied"),
                                          QStringLiteral("Data export copied to clipboard"));
    } catch (const RequestCancelled &) {
        co_return;
    } catch (const ApiException &error) {
        notice = errorMessageFor(error, translatorOf(this));
    } catch (const std::exception &error) {
        notice = QString::fromUtf8(error.what());
    }
    Notice::show(window(), notice);
}

QCoro::Task<> ProfileScreen::_changeServer() {
    // The route changes only after the await has completed; an exception from it would leave the
    // user on this page. _signOut() keeps the same order.
    co_await guarded(this, forgetEverything());
    OrvoAppState::of(this).router().go(QStringLiteral("/setup"));
}

QCoro::Task<> ProfileScreen::_signOut() {
    co_await guarded(this, forgetSession());
    OrvoAppState::of(this).router().go(QStringLiteral("/login"));
}

void ProfileScreen::_openLanguages() {
    auto *list = new LanguageList(std::nullopt);
    auto *sheet = new BottomSheet(window(), list);
    // The sheet is created on the window, not on this page, so the page may be destroyed while the
    // sheet is open. The QPointer then turns null and the language change is skipped, though the
    // sheet still closes.
    QPointer<ProfileScreen> self(this);
    // With the sheet as context object, Qt drops the connection when the sheet is destroyed, so
    // the captured pointer is not used after that.
    connect(list, &LanguageList::picked, sheet, [self, sheet](const QString &code) {
        sheet->dismiss();
        // Only the client's language changes; the server's profile keeps its own.
        if (self) runDetached(OrvoAppState::of(self).changeLanguage(code));
    });
    sheet->open();
}

} // namespace orvo
