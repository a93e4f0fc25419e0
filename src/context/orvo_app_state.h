#pragma once

#include "data/models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace orvo {

class OrderWatch;
class Router;
class ThemeController;

// The one root state of the application, reachable from every screen through of().
class OrvoAppState : public QObject {
    Q_OBJECT

public:
    explicit OrvoAppState(QObject *parent = nullptr);
    ~OrvoAppState() override;

    // The state above `widget`. Asking from outside the application is a programming error.
    static OrvoAppState &of(const QWidget *widget);

    // Builds the router with the given route table on the first route the restored session
    // implies, listens to the server's two steering events and starts the background loads of
    // strings and site settings. The table comes from the application, the only code that knows
    // every screen.
    void initialize(void (*registerRoutes)(Router &));

    QString t(const QString &key, const std::optional<QString> &fallback = {}) const;
    QString currencyFor(const QString &fallback = {}) const;
    QString currentLocale() const;
    // Shows the new language at once (built-in table and cached strings), then again once the
    // server's strings for it have arrived.
    QCoro::Task<> changeLanguage(QString code);
    // Every live screen re-renders in the current strings at once.
    void updateStrings();

    Router &router();
    ThemeController &themeController();
    // Follows the open orders of whoever is signed in; lives as long as this state.
    OrderWatch &orderWatch();
    const OrderWatch &orderWatch() const;
    const std::optional<SiteConfig> &siteConfig() const;
    // Tests and the site-settings load set it; it is never cleared once known.
    void setSiteConfig(const SiteConfig &config);

    // The first route for the HTTP client's state: no server, no token, or both.
    static QString initialLocation();

    QCoro::Task<> _fetchTranslations();
    QCoro::Task<> _syncCmsAppearance();

Q_SIGNALS:
    // Screens connect render() to this: the language or the server's strings changed.
    void stringsChanged();

private:
    void _buildRouter(void (*registerRoutes)(Router &));
    QCoro::Task<> _onUnauthorized();
    void _onUpdateRequired();

    Router *_router = nullptr;
    ThemeController *_themeController;
    OrderWatch *_orderWatch;
    std::optional<SiteConfig> _siteConfig;
};

} // namespace orvo
