#pragma once

#include "data/api/api_service.h"
#include "data/models/order.h"
#include "data/models/user.h"
#include "utils/saved_copy.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QStackedWidget;

namespace orvo {

class IconButton;
class PullRefreshArea;
class SavedDataNotice;

// The first screen after sign-in: the balance, three shortcuts and the five latest orders, with a
// language menu and, on narrow windows, a sign-out button in the title bar.
class HomeScreen : public Page {
    Q_OBJECT

public:
    explicit HomeScreen(QWidget *parent = nullptr);
    ~HomeScreen() override;

    void render() override;

    const std::optional<UserProfile> &profile() const { return _state.profile; }
    const QList<OrderItem> &orders() const { return _state.orders; }
    bool isLoading() const { return _state.isLoading; }
    IconButton *languageButton() const { return _language; }
    IconButton *logoutButton() const { return _signOut; }
    PullRefreshArea *body() const { return _scroll; }
    SavedDataNotice *savedNotice() const { return _notice; }
    const SavedCopy &saved() const { return _state.saved; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void retranslate() override;

private:
    struct State {
        std::optional<UserProfile> profile;
        QList<OrderItem> orders;
        bool isLoading = true;
        // The profile and orders saved in an earlier session, shown until the live ones arrive.
        SavedCopy saved;
    };

    void _restoreSaved();
    QCoro::Task<> _loadData();
    QCoro::Task<> _refresh();
    QCoro::Task<> _logout();
    // The language menu, built when the globe is tapped.
    void _openLanguageMenu();
    void _buildBody(bool desktop);
    QWidget *_balanceCard() const;
    QWidget *_recentOrders(bool desktop);
    QString _t(const char *key, const char *fallback) const;

    State _state;
    ApiService _api;
    // Bumped when the data or the strings change, so the body is rebuilt only then.
    int _version = 0;
    QString _shownKey;

    IconButton *_language;
    IconButton *_signOut;
    QStackedWidget *_stack;
    QWidget *_skeleton;
    PullRefreshArea *_scroll;
    SavedDataNotice *_notice;
};

} // namespace orvo
