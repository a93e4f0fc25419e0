/*
 * Turns router moves and process-wide client signals into calls on the order watch, and the
 * watch's clicked notifications back into navigation. Every location change runs follow(), which
 * derives account, pause and seen order afresh from the current location. The 401 and 426 signals
 * act on the watch directly, without waiting for the router to move.
 */
#include "context/order_watch_binding.h"

#include "context/order_watch.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/order_sightings.h"
#include "data/repositories/order_ledger.h"
#include "data/repositories/session_manager.h"

#include <QWidget>

namespace orvo {
namespace {

const QString kLogin = QStringLiteral("/login");
const QString kSetup = QStringLiteral("/setup");
const QString kUpdateGate = QStringLiteral("/update-required");

bool outsideSession(const QString &location) {
    return location == kLogin || location == kSetup;
}

std::optional<QString> signedInAccount(const QString &location) {
    const ApiClient &client = ApiClient::instance();
    // The login and setup pages count as signed out even while a token is still held. The base URL
    // is tested here because it is dereferenced below.
    if (outsideSession(location) || !client.hasToken() || !client.baseUrl()) return std::nullopt;
    const QString user = SessionManager::instance().sessionUser().value_or(QString());
    return OrderLedger::accountKey(*client.baseUrl(), user);
}

// The order whose detail the router shows, if any.
std::optional<qint64> shownOrder(const Router &router) {
    const auto match = router.match(router.location());
    if (!match || match->pattern != QLatin1String("/order/:id")) return std::nullopt;
    return match->intParam(QStringLiteral("id"));
}

void follow(OrderWatch &watch, const Router &router) {
    const QString location = router.location();
    // The account comes first: it loads the ledger in which markSeen() then marks the shown order.
    watch.setAccount(signedInAccount(location));
    watch.setPaused(location == kUpdateGate);
    if (const auto id = shownOrder(router)) watch.markSeen(*id);
}

void bringForward(const Router &router) {
    if (router.pages().empty() || !router.pages().back().widget) return;
    QWidget *window = router.pages().back().widget->window();
    // Only a minimized window gets showNormal(), which would also undo a maximized one.
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void bindOrderWatch(OrderWatch &watch, Router &router) {
    QObject::connect(&OrderSightings::instance(), &OrderSightings::seen, &watch,
                     &OrderWatch::learn);
    QObject::connect(&router, &Router::locationChanged, &watch,
                     [&watch, &router] { follow(watch, router); });
    QObject::connect(&ApiClient::instance(), &ApiClient::onUnauthorized, &watch,
                     [&watch] { watch.setAccount(std::nullopt); });
    QObject::connect(&ApiClient::instance(), &ApiClient::onUpdateRequired, &watch,
                     [&watch] { watch.setPaused(true); });
    // Covers an order that ends while its detail is already open, when no location change would
    // mark it. markSeen() emits this signal again; the nesting stops once the ledger has nothing
    // left to mark for that id.
    QObject::connect(&watch, &OrderWatch::unseenCountChanged, &router, [&watch, &router] {
        if (const auto id = shownOrder(router)) watch.markSeen(*id);
    });
    QObject::connect(&watch, &OrderWatch::openRequested, &router,
                     [&router](const QString &location) {
                         bringForward(router);
                         const QString here = router.location();
                         // The window still comes forward in these cases, but a click cannot lead
                         // past login, setup or the update gate.
                         if (outsideSession(here) || here == kUpdateGate || here == location)
                             return;
                         if (location.startsWith(QLatin1String("/order/")))
                             router.push(location);
                         else
                             router.go(location);
                     });
    // The connections above report only later changes, so the location the router already has is
    // applied here.
    follow(watch, router);
}

} // namespace orvo
