/*
 * Fills the router with its paths: for each a pattern, whether the page sits in the frame, and a
 * factory for its screen. Each call of a factory makes a new screen. Pattern parts that begin with
 * a colon reach the factory as named parameters of the match, and a separate factory makes the
 * page for unknown locations.
 */
#include "app/route_table.h"

#include "app/placeholder_page.h"
#include "context/router.h"
#include "screens/cms_legal/cms_legal_screen.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/erase_account/erase_account_screen.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "screens/order_detail/order_detail_screen.h"
#include "screens/orders/orders_screen.h"
#include "screens/place_order/place_order_screen.h"
#include "screens/profile/profile_screen.h"
#include "screens/services/services_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/update_required/update_required_screen.h"
#include "screens/wallet/wallet_screen.h"

namespace orvo {

void registerRoutes(Router &router) {
    // False keeps a page out of the frame, so these first three fill the window without navigation
    // bars.
    router.addRoute(QStringLiteral("/setup"), false,
                    [](const RouteMatch &) -> QWidget * { return new SetupScreen; });
    router.addRoute(QStringLiteral("/login"), false,
                    [](const RouteMatch &) -> QWidget * { return new LoginScreen; });
    router.addRoute(QStringLiteral("/update-required"), false,
                    [](const RouteMatch &) -> QWidget * { return new UpdateRequiredScreen; });

    // The shell's navigation table repeats the next five paths. A path changed here must change
    // there too, or its entry no longer leads to this screen.
    router.addRoute(QStringLiteral("/home"), true,
                    [](const RouteMatch &) -> QWidget * { return new HomeScreen; });
    router.addRoute(QStringLiteral("/services"), true,
                    [](const RouteMatch &) -> QWidget * { return new ServicesScreen; });
    router.addRoute(QStringLiteral("/orders"), true,
                    [](const RouteMatch &) -> QWidget * { return new OrdersScreen; });
    router.addRoute(QStringLiteral("/wallet"), true,
                    [](const RouteMatch &) -> QWidget * { return new WalletScreen; });
    router.addRoute(QStringLiteral("/profile"), true,
                    [](const RouteMatch &) -> QWidget * { return new ProfileScreen; });
    // Opened over the profile, so going back returns to it as it was.
    router.addRoute(QStringLiteral("/profile/erase"), true,
                    [](const RouteMatch &) -> QWidget * { return new EraseAccountScreen; });
    // The slug stays text: /profile/legal/terms passes "terms".
    router.addRoute(QStringLiteral("/profile/legal/:slug"), true, [](const RouteMatch &match) {
        return static_cast<QWidget *>(
            new CmsLegalScreen(match.params.value(QStringLiteral("slug"))));
    });
    // /order/7 passes the number 7. The name asked for must match the one in the pattern, since a
    // missing parameter also reads as 0.
    router.addRoute(QStringLiteral("/order/:id"), true, [](const RouteMatch &match) -> QWidget * {
        return new OrderDetailScreen(match.intParam(QStringLiteral("id")));
    });
    router.addRoute(QStringLiteral("/place-order/:serviceId"), true,
                    [](const RouteMatch &match) -> QWidget * {
                        return new PlaceOrderScreen(match.intParam(QStringLiteral("serviceId")));
                    });
    router.addRoute(QStringLiteral("/deposit"), true,
                    [](const RouteMatch &) -> QWidget * { return new DepositScreen; });
    // Uses the same screen as /deposit, but hands it the request uid, as text and without
    // conversion to a number.
    router.addRoute(QStringLiteral("/deposit-continue/:requestUid"), true,
                    [](const RouteMatch &match) -> QWidget * {
                        return new DepositScreen(match.params.value(QStringLiteral("requestUid")));
                    });

    // The location becomes the page's detail, which fills {path} untranslated, and the final true
    // adds the home button as a way out.
    router.setNotFound([](const RouteMatch &match) -> QWidget * {
        return new PlaceholderPage({QStringLiteral("shell.not_found"),
                                    QStringLiteral("Page not found"),
                                    QStringLiteral("shell.not_found_detail"),
                                    QStringLiteral("Nothing is shown at {path}."), match.location},
                                   true);
    });
}

} // namespace orvo
