#include "context/orvo_app_state.h"

#include "config/text_events.h"
#include "config/theme_controller.h"
#include "context/order_watch.h"
#include "context/order_watch_binding.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_actions.h"
#include "data/repositories/session_manager.h"
#include "utils/guarded_task.h"

namespace orvo {

namespace {

OrvoAppState *g_state = nullptr;

} // namespace

OrvoAppState::OrvoAppState(QObject *parent)
    : QObject(parent)
    , _themeController(new ThemeController(this))
    , _orderWatch(new OrderWatch(
          serverOrderWatchSource,
          [this](const QString &key, const QString &fallback) { return t(key, fallback); }, this)) {
    Q_ASSERT_X(!g_state, "OrvoAppState", "one application state per process");
    g_state = this;
}

OrvoAppState::~OrvoAppState() {
    if (g_state == this) g_state = nullptr;
}

OrvoAppState &OrvoAppState::of(const QWidget *) {
    Q_ASSERT_X(g_state, "OrvoAppState::of", "asked outside the application");
    return *g_state;
}

QString OrvoAppState::initialLocation() {
    const ApiClient &client = ApiClient::instance();
    if (!client.hasBaseUrl()) return QStringLiteral("/setup");
    return client.hasToken() ? QStringLiteral("/home") : QStringLiteral("/login");
}

void OrvoAppState::initialize(void (*registerRoutes)(Router &)) {
    _buildRouter(registerRoutes);
    bindOrderWatch(*_orderWatch, *_router);
    // Connections made on this object end with it, which is what disposal must cancel.
    connect(&ApiClient::instance(), &ApiClient::onUnauthorized, this,
            [this] { runDetached(_onUnauthorized()); });
    connect(&ApiClient::instance(), &ApiClient::onUpdateRequired, this,
            &OrvoAppState::_onUpdateRequired);
    runDetached(_fetchTranslations());
    runDetached(_syncCmsAppearance());
}

void OrvoAppState::_buildRouter(void (*registerRoutes)(Router &)) {
    if (_router) return;
    _router = new Router(this);
    registerRoutes(*_router);
    _router->go(initialLocation());
}

QString OrvoAppState::t(const QString &key, const std::optional<QString> &fallback) const {
    return LocaleManager::instance().translate(key, fallback);
}

QString OrvoAppState::currencyFor(const QString &fallback) const {
    if (_siteConfig && _siteConfig->currency && !_siteConfig->currency->isEmpty())
        return *_siteConfig->currency;
    return fallback.isEmpty() ? QStringLiteral("USD") : fallback;
}

QString OrvoAppState::currentLocale() const {
    return LocaleManager::instance().currentLocale();
}

QCoro::Task<> OrvoAppState::changeLanguage(QString code) {
    LocaleManager &locale = LocaleManager::instance();
    co_await guarded(this, locale.setLocale(code));
    // The built-in table and the cached strings show at once; the server's own wording follows
    // when it arrives, which a slow server may take its full time-out to send.
    updateStrings();
    co_await guarded(this, locale.fetchAndCacheStrings(code));
    updateStrings();
}

void OrvoAppState::updateStrings() {
    Q_EMIT stringsChanged();
    Q_EMIT TextEvents::instance().changed();
}

Router &OrvoAppState::router() {
    Q_ASSERT_X(_router, "OrvoAppState::router", "initialize() builds the route table");
    return *_router;
}

ThemeController &OrvoAppState::themeController() {
    return *_themeController;
}

OrderWatch &OrvoAppState::orderWatch() {
    return *_orderWatch;
}

const OrderWatch &OrvoAppState::orderWatch() const {
    return *_orderWatch;
}

const std::optional<SiteConfig> &OrvoAppState::siteConfig() const {
    return _siteConfig;
}

void OrvoAppState::setSiteConfig(const SiteConfig &config) {
    _siteConfig = config;
}

QCoro::Task<> OrvoAppState::_fetchTranslations() {
    const auto url = SessionManager::instance().getServerUrl();
    if (!url || url->isEmpty()) co_return;
    LocaleManager &locale = LocaleManager::instance();
    const QString code = locale.currentLocale();
    const StringMap shown = locale.currentStrings();
    const auto strings = co_await guarded(this, locale.fetchAndCacheStrings(code));
    // Usually the server says what the cached copy already said; every page would be drawn again
    // for nothing, on a start just when the first content is due.
    if (strings.isEmpty() || locale.currentStrings() == shown) co_return;
    updateStrings();
}

QCoro::Task<> OrvoAppState::_syncCmsAppearance() {
    try {
        if (!ApiClient::instance().hasBaseUrl()) co_return;
        ApiService api;
        const SiteConfig config = co_await guarded(this, api.getConfig());
        _siteConfig = config;
        const QString font = config.font_family.value_or(QString());
        // The theme controller stores it and the appearance binding resolves and applies it.
        if (!font.isEmpty()) _themeController->setFontFamily(font);
        updateStrings();
    } catch (const std::exception &) {
        // The appearance stays as stored when the server cannot tell.
    }
}

QCoro::Task<> OrvoAppState::_onUnauthorized() {
    co_await guarded(this, forgetSession());
    if (!_router) co_return;
    if (_router->location() != QLatin1String("/login")) _router->go(QStringLiteral("/login"));
}

void OrvoAppState::_onUpdateRequired() {
    if (_router && _router->location() != QLatin1String("/update-required"))
        _router->go(QStringLiteral("/update-required"));
}

} // namespace orvo
