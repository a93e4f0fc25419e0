/*
 * Serves what a browser opens without signing in: the policy and download pages, the checkout for
 * a deposit, its QR code and the logo images. The checkout is a two-step flow in which a GET shows
 * the forms and their POSTs settle or cancel the deposit. Deposit state is read afresh on every
 * request, and the 32-character id in the path is what ties the steps together.
 */
#include "deposits.h"
#include "json_reply.h"
#include "lifecycle.h"
#include "png_images.h"
#include "qr_code.h"
#include "routes.h"

namespace orvo::sim {

namespace {

const QString kUid = QStringLiteral("([0-9a-f]{32})");

// The title is escaped here, but bodyHtml is inserted as it stands, so callers must pass finished
// HTML. Both go into one arg call, which fills the places in a single pass, so a "%2" inside the
// title is not replaced. The policy header allows inline styles, needed for the style block and
// attributes, and lets forms post to this same server.
HttpReply page(const QString &title, const QString &bodyHtml, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body =
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style>body{font-family:sans-serif;max-width:40em;margin:3em auto;"
                       "padding:0 1em}button{font-size:1.1em;margin-right:1em}</style>"
                       "</head><body><h1>%1</h1>%2</body></html>")
            .arg(title.toHtmlEscaped(), bodyHtml)
            .toUtf8();
    // Browser pages carry no script; forbid any that might slip in.
    reply.headers.append(qMakePair(QByteArray("Content-Security-Policy"),
                                   QByteArray("default-src 'none'; style-src 'unsafe-inline'; "
                                              "form-action 'self'")));
    return reply;
}

HttpReply png(const QImage &image) {
    HttpReply reply;
    reply.contentType = "image/png";
    reply.body = encodePng(image);
    return reply;
}

// Showing the page changes nothing, so reloading it has no effect on the deposit. A closed deposit
// gets a normal page with its status and no buttons.
HttpReply payPage(const SimContext &context, const QString &uid) {
    const auto deposit = findDeposit(context, uid);
    if (!deposit) return page(QStringLiteral("Payment not found"), {}, 404);
    if (!isOpenDeposit(deposit->status))
        return page(QStringLiteral("Payment %1").arg(deposit->status),
                    QStringLiteral("<p>You can return to the app.</p>"));
    // The amount always shows two decimals, so 20 reads as 20.00. The uid can go into the form
    // addresses unescaped because the route admits just hex digits.
    return page(
        QStringLiteral("Pay %1 %2").arg(deposit->amount, 0, 'f', 2).arg(deposit->currency),
        QStringLiteral("<p>Orvo Demo Panel checkout.</p>"
                       "<form method=\"post\" action=\"/pay/%1/confirm\" style=\"display:inline\">"
                       "<button type=\"submit\">Pay</button></form>"
                       "<form method=\"post\" action=\"/pay/%1/cancel\" style=\"display:inline\">"
                       "<button type=\"submit\">Cancel</button></form>")
            .arg(uid));
}

HttpReply settleFromPage(const SimContext &context, const QString &uid, bool pay) {
    const auto deposit = findDeposit(context, uid);
    if (!deposit) return page(QStringLiteral("Payment not found"), {}, 404);
    // The page may have been left open while the deposit changed, so the state is checked again. A
    // second click on Pay gets this 409 instead of settling twice.
    if (!isOpenDeposit(deposit->status))
        return page(QStringLiteral("Payment %1").arg(deposit->status),
                    QStringLiteral("<p>This payment is already closed.</p>"), 409);
    // Payment is for the full requested amount; the browser sends no amount of its own.
    if (pay)
        settleDeposit(context, deposit->id, deposit->amount);
    else
        closeDeposit(context, deposit->id, QStringLiteral("cancelled"));
    return page(pay ? QStringLiteral("Payment completed") : QStringLiteral("Payment cancelled"),
                QStringLiteral("<p>You can return to the app.</p>"));
}

} // namespace

// The payment routes hold a reference to the context, which must outlive the router; the fixed
// pages capture nothing.
void addPageRoutes(Router &router, SimContext &context) {
    router.add("GET", QStringLiteral("/privacy"), Access::Public, [](HttpRequest &) {
        return page(QStringLiteral("Privacy Policy"),
                    QStringLiteral("<p>Orvo Demo Panel keeps only what it needs to deliver your "
                                   "orders. Export or erase your data from the app.</p>"));
    });
    router.add("GET", QStringLiteral("/terms"), Access::Public, [](HttpRequest &) {
        return page(QStringLiteral("Terms of Service"),
                    QStringLiteral("<p>Orders are final once completed. Rejected orders are "
                                   "refunded to the wallet.</p>"));
    });
    router.add("GET", QStringLiteral("/download/windows"), Access::Public, [](HttpRequest &) {
        return page(QStringLiteral("Download Orvo Client"),
                    QStringLiteral("<p>The newest version of the desktop client is available "
                                   "from your reseller.</p>"));
    });
    router.add("GET", QStringLiteral("/pay/") + kUid, Access::Public,
               [&context](HttpRequest &request) { return payPage(context, request.params.at(0)); });
    router.add("POST", QStringLiteral("/pay/") + kUid + QStringLiteral("/confirm"), Access::Public,
               [&context](HttpRequest &request) {
                   return settleFromPage(context, request.params.at(0), true);
               });
    router.add("POST", QStringLiteral("/pay/") + kUid + QStringLiteral("/cancel"), Access::Public,
               [&context](HttpRequest &request) {
                   return settleFromPage(context, request.params.at(0), false);
               });
    router.add("GET", QStringLiteral("/qr/") + kUid + QStringLiteral("\\.png"), Access::Public,
               [&context](HttpRequest &request) {
                   // The deposit is looked up first, so no code is drawn for a payment that does
                   // not exist.
                   if (!findDeposit(context, request.params.at(0)))
                       return errorReply(404, QStringLiteral("Not found"));
                   // A scanned code has no page to resolve a relative link against, so the full
                   // address goes in. Its length depends on baseUrl, which is why encoding can
                   // fail below.
                   const auto code = QrCode::encode(
                       (context.baseUrl + QStringLiteral("/pay/") + request.params.at(0)).toUtf8());
                   if (!code)
                       return errorReply(500, QStringLiteral("Pay link too long for a QR code"));
                   return png(code->toImage(6));
               });
    // The name may hold lower-case letters, digits and hyphens, so a dot or slash does not match
    // the capture. A matching name goes straight to logoImage without a check against the stored
    // groups.
    router.add("GET", QStringLiteral("/static/logos/([a-z0-9-]{1,40})\\.png"), Access::Public,
               [](HttpRequest &request) { return png(logoImage(request.params.at(0))); });
}

} // namespace orvo::sim
