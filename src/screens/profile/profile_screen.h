/*
 * Declares a page that derives what it shows from one private State through render(). The child
 * widgets are plain pointers owned by the Qt parent chain, so callers of the accessors must not
 * delete them. The private coroutines either update the state or lead away from the page.
 */
#pragma once

#include "data/api/api_service.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace orvo {

class PageColumn;
class AccountCard;
class AppearanceCard;
class AvatarBlock;
class LegalCards;
class ProfileScreenSkeleton;
class ServerCard;
class SupportCard;
class TerminalButton;
class TerminalLabel;

// The signed-in account and everything done to it: appearance, language, support contacts, legal
// documents, data export and erasure, change of server and sign-out.
class ProfileScreen : public Page {
    Q_OBJECT

public:
    explicit ProfileScreen(QWidget *parent = nullptr);

    void render() override;

    bool isLoading() const { return _state.loading; }
    // Empty until _load() has succeeded, and the reference is valid only as long as the page.
    const std::optional<UserProfile> &profile() const { return _state.profile; }
    AccountCard *accountCard() const { return _account; }
    AppearanceCard *appearanceCard() const { return _appearance; }
    // Null until a configuration with support channels has loaded, so callers must check it.
    SupportCard *supportCard() const { return _support; }
    LegalCards *legalCards() const { return _legal; }
    ServerCard *serverCard() const { return _server; }
    TerminalButton *logoutButton() const { return _logout; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        // Starts true so that the first render() shows the skeleton.
        bool loading = true;
        std::optional<UserProfile> profile;
        std::optional<SiteConfig> config;
    };

    QCoro::Task<> _load();
    QCoro::Task<> _exportData();
    QCoro::Task<> _changeServer();
    QCoro::Task<> _signOut();
    void _openLanguages();
    void _showSupport();
    void _layOut();

    State _state;
    ApiService _api;
    // Shows either _skeleton or _scroll, chosen by _state.loading in render().
    QStackedLayout *_body;
    ProfileScreenSkeleton *_skeleton;
    PageColumn *_scroll;
    QWidget *_column;
    AvatarBlock *_avatar;
    TerminalLabel *_profileLabel;
    AccountCard *_account;
    TerminalLabel *_actionsLabel;
    AppearanceCard *_appearance;
    QVBoxLayout *_supportSlot;
    // Set together with _support, at most once; both stay null when there are no support channels.
    TerminalLabel *_supportLabel = nullptr;
    SupportCard *_support = nullptr;
    ServerCard *_server;
    TerminalLabel *_legalLabel;
    LegalCards *_legal;
    TerminalButton *_logout;
};

} // namespace orvo
