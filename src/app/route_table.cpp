#include "app/route_table.h"

#include "app/placeholder_page.h"
#include "app/router.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/login/login_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/update_required/update_required_screen.h"
#include "screens/wallet/wallet_screen.h"

namespace orvo {

namespace {

const QString kComingKey = QStringLiteral("shell.coming_later");
const QString kComingText = QStringLiteral("{page} \u2014 coming in a later version");

// A screen still to be built: it says so instead of pretending to work.
Router::Factory comingLater(const QString &titleKey, const QString &title) {
    return [titleKey, title](const RouteMatch &) -> QWidget * {
        return new PlaceholderPage({titleKey, title, kComingKey, kComingText, QString()});
    };
}

} // namespace

void registerRoutes(Router &router) {
    router.addRoute(QStringLiteral("/setup"), false,
                    [](const RouteMatch &) -> QWidget * { return new SetupScreen; });
    router.addRoute(QStringLiteral("/login"), false,
                    [](const RouteMatch &) -> QWidget * { return new LoginScreen; });
    router.addRoute(QStringLiteral("/update-required"), false,
                    [](const RouteMatch &) -> QWidget * { return new UpdateRequiredScreen; });

    router.addRoute(QStringLiteral("/home"), true,
                    comingLater(QStringLiteral("sidebar.home"), QStringLiteral("Home")));
    router.addRoute(QStringLiteral("/services"), true,
                    comingLater(QStringLiteral("sidebar.services"), QStringLiteral("Services")));
    router.addRoute(QStringLiteral("/orders"), true,
                    comingLater(QStringLiteral("sidebar.orders"), QStringLiteral("Orders")));
    router.addRoute(QStringLiteral("/wallet"), true,
                    [](const RouteMatch &) -> QWidget * { return new WalletScreen; });
    router.addRoute(QStringLiteral("/profile"), true,
                    comingLater(QStringLiteral("sidebar.profile"), QStringLiteral("Profile")));
    router.addRoute(
        QStringLiteral("/order/:id"), true,
        comingLater(QStringLiteral("shell.order_detail"), QStringLiteral("Order details")));
    router.addRoute(
        QStringLiteral("/place-order/:serviceId"), true,
        comingLater(QStringLiteral("shell.place_order"), QStringLiteral("Place order")));
    router.addRoute(QStringLiteral("/deposit"), true,
                    [](const RouteMatch &) -> QWidget * { return new DepositScreen; });
    router.addRoute(QStringLiteral("/deposit-continue/:requestUid"), true,
                    [](const RouteMatch &match) -> QWidget * {
                        return new DepositScreen(match.params.value(QStringLiteral("requestUid")));
                    });

    router.setNotFound([](const RouteMatch &match) -> QWidget * {
        return new PlaceholderPage({QStringLiteral("shell.not_found"),
                                    QStringLiteral("Page not found"),
                                    QStringLiteral("shell.not_found_detail"),
                                    QStringLiteral("Nothing is shown at {path}."), match.location},
                                   true);
    });
}

} // namespace orvo
