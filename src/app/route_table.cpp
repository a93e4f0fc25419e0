#include "app/route_table.h"

#include "app/placeholder_page.h"
#include "app/router.h"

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
    router.addRoute(
        QStringLiteral("/setup"), false,
        comingLater(QStringLiteral("mobile.server_setup"), QStringLiteral("Server setup")));
    router.addRoute(QStringLiteral("/login"), false,
                    comingLater(QStringLiteral("mobile.sign_in"), QStringLiteral("Sign in")));
    router.addRoute(
        QStringLiteral("/update-required"), false,
        comingLater(QStringLiteral("mobile.update_required"), QStringLiteral("Update required")));

    router.addRoute(QStringLiteral("/home"), true,
                    comingLater(QStringLiteral("sidebar.home"), QStringLiteral("Home")));
    router.addRoute(QStringLiteral("/services"), true,
                    comingLater(QStringLiteral("sidebar.services"), QStringLiteral("Services")));
    router.addRoute(QStringLiteral("/orders"), true,
                    comingLater(QStringLiteral("sidebar.orders"), QStringLiteral("Orders")));
    router.addRoute(QStringLiteral("/wallet"), true,
                    comingLater(QStringLiteral("sidebar.wallet"), QStringLiteral("Wallet")));
    router.addRoute(QStringLiteral("/profile"), true,
                    comingLater(QStringLiteral("sidebar.profile"), QStringLiteral("Profile")));
    router.addRoute(
        QStringLiteral("/order/:id"), true,
        comingLater(QStringLiteral("shell.order_detail"), QStringLiteral("Order details")));
    router.addRoute(
        QStringLiteral("/place-order/:serviceId"), true,
        comingLater(QStringLiteral("shell.place_order"), QStringLiteral("Place order")));
    router.addRoute(QStringLiteral("/deposit"), true,
                    comingLater(QStringLiteral("shell.deposit"), QStringLiteral("Add funds")));
    router.addRoute(QStringLiteral("/deposit-continue/:requestUid"), true,
                    comingLater(QStringLiteral("shell.deposit"), QStringLiteral("Add funds")));

    router.setNotFound([](const RouteMatch &match) -> QWidget * {
        return new PlaceholderPage({QStringLiteral("shell.not_found"),
                                    QStringLiteral("Page not found"),
                                    QStringLiteral("shell.not_found_detail"),
                                    QStringLiteral("Nothing is shown at {path}."), match.location},
                                   true);
    });
}

} // namespace orvo
