/*
 * Turns each operation into one HTTP request and the reply into a typed result. An operation
 * builds an ApiRequest under the common path prefix, awaits it through _request and then applies
 * the reply rules, which raise ApiException from status 400 on. Profiles, balances and orders are
 * also reported to the shared sightings objects before the caller receives them. The coroutines
 * take their arguments by value, because a reference could dangle while they wait for the reply.
 */
#include "data/api/api_service.h"

#include "data/api/api_exception.h"
#include "data/api/balance_sightings.h"
#include "data/api/order_sightings.h"
#include "data/api/reply_body.h"
#include "data/api/reply_rules.h"
#include "data/api/transport_failure.h"
#include "data/models/json_fields.h"
#include "data/repositories/session_manager.h"

#include <QUrl>

namespace orvo {
namespace {

// Operations name their paths without it: "/orders" is sent as "/mobile/v1/orders".
const QString kPrefix = QStringLiteral("/mobile/v1");

ApiRequest request(const QByteArray &method, const QString &path) {
    ApiRequest result;
    result.method = method;
    result.path = kPrefix + path;
    return result;
}

ApiRequest request(const QByteArray &method, const QString &path, JsonObject body) {
    // Building on the overload above keeps the prefix in one place, so it is added exactly once.
    ApiRequest result = request(method, path);
    result.json = std::move(body);
    return result;
}

// What the server answers alike for everyone, with or without a session.
ApiRequest anonymousGet(const QString &path) {
    ApiRequest result = request("GET", path);
    result.anonymous = true;
    return result;
}

// A value placed in a path is one segment whatever it holds: "/" or "?" cannot reach other paths.
QString segment(const QString &value) {
    // Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing: "a/b" becomes
    // "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

ApiService::ApiService(ApiClient &client)
    : _client(client) {}

QCoro::Task<LoginResponse> ApiService::login(LoginRequest body) {
    const ApiReply reply = co_await _request(request("POST", "/auth/login", body.toJson()));
    // Unwrapping comes first, so an error status raises ApiException before the body is read as a
    // login response.
    co_return LoginResponse::fromJson(_unwrap(reply));
}

QCoro::Task<LoginResponse> ApiService::verify2fa(TwoFactorVerifyRequest body) {
    const ApiReply reply = co_await _request(request("POST", "/auth/2fa/verify", body.toJson()));
    co_return LoginResponse::fromJson(_unwrap(reply));
}

QCoro::Task<UserProfile> ApiService::getProfile() {
    const ApiReply reply = co_await _request(request("GET", "/profile"));
    UserProfile profile = UserProfile::fromJson(_unwrap(reply));
    // Comes after unwrapping and parsing, so a reply that fails either step is not reported to the
    // listeners.
    BalanceSightings::instance().report(profile.balance, profile.currency);
    co_return profile;
}

QCoro::Task<SiteConfig> ApiService::getConfig() {
    const ApiReply reply = co_await _request(anonymousGet("/config"));
    co_return SiteConfig::fromJson(_unwrap(reply));
}

QCoro::Task<QHash<QString, QString>> ApiService::getTranslations(QString code) {
    const ApiReply reply = co_await _request(anonymousGet("/i18n/" + segment(code)));
    co_return translationsOf(reply);
}

QCoro::Task<JsonObject> ApiService::getCmsLegal(QString slug) {
    const ApiReply reply = co_await _request(request("GET", "/legal/" + segment(slug)));
    co_return _unwrap(reply);
}

QCoro::Task<QByteArray> ApiService::downloadDataExport() {
    const ApiReply reply = co_await _request(request("GET", "/account/export"));
    // The export is handed on as raw bytes and does not pass through _unwrap, so the status has to
    // be checked here. Without this check an error page would be returned as if it were the
    // exported data.
    if (reply.status >= 400) throw ApiException(reply.status, QStringLiteral("Export failed"));
    co_return reply.body;
}

QCoro::Task<JsonObject> ApiService::eraseAccount(QString confirmationPhrase,
                                                 QString currentPassword,
                                                 std::optional<QString> totpCode) {
    JsonObject body{{QStringLiteral("current_password"), currentPassword},
                    {QStringLiteral("confirmation_phrase"), confirmationPhrase}};
    // An empty code is left out just like an absent one, so the member is sent only when it holds
    // something.
    if (totpCode && !totpCode->isEmpty()) body.insert(QStringLiteral("totp_code"), *totpCode);
    const ApiReply reply = co_await _request(request("DELETE", "/account", std::move(body)));
    co_return _unwrap(reply);
}

QCoro::Task<QList<ServiceGroup>> ApiService::getGroups() {
    const ApiReply reply = co_await _request(request("GET", "/services/groups"));
    co_return _list<ServiceGroup>(reply, "groups");
}

QCoro::Task<PaginatedResponse<ServiceItem>>
ApiService::getServices(std::optional<qint64> groupId, int page, QString search,
                        std::optional<QString> serviceType) {
    ApiRequest get = request("GET", "/services");
    get.query = {{"page", QString::number(page)}, {"per_page", QStringLiteral("50")}};
    // Filters join the query only when set: page 2 of group 7 with the search "ab" sends page=2,
    // per_page=50, group_id=7 and search=ab.
    if (groupId) get.query.append({"group_id", QString::number(*groupId)});
    if (!search.isEmpty()) get.query.append({"search", search});
    if (serviceType) get.query.append({"service_type", *serviceType});
    const ApiReply reply = co_await _request(std::move(get));
    co_return _page<ServiceItem>(reply);
}

QCoro::Task<ServiceItem> ApiService::getService(qint64 id) {
    const ApiReply reply = co_await _request(request("GET", "/services/" + QString::number(id)));
    co_return ServiceItem::fromJson(_unwrap(reply));
}

QCoro::Task<OrderItem> ApiService::createOrder(CreateOrderRequest body) {
    const ApiReply reply = co_await _request(request("POST", "/orders", body.toJson()));
    // Has to be tested before _unwrap, which would raise a plain ApiException for 409 as for any
    // other status from 400 on.
    if (reply.status == 409) {
        const JsonValue warning = decodeBody(reply);
        // A body that is not an object is replaced by an empty one, so fromJson is given an object
        // in either case.
        throw DuplicateOrderException(
            DuplicateOrderWarning::fromJson(warning.isMap() ? warning.toMap() : JsonObject()));
    }
    const OrderItem order = OrderItem::fromJson(_unwrap(reply));
    // Wrapped in a list of one, because listeners receive single orders and whole pages through
    // the same signal.
    OrderSightings::instance().report({order});
    co_return order;
}

QCoro::Task<PaginatedResponse<OrderItem>> ApiService::getOrders(int page, int perPage,
                                                                QString search, QString status) {
    ApiRequest get = request("GET", "/orders");
    get.query = {{"page", QString::number(page)}, {"per_page", QString::number(perPage)}};
    // The status goes out under the name "status_filter". Empty texts add nothing, so the default
    // arguments send only page=1 and per_page=20.
    if (!status.isEmpty()) get.query.append({"status_filter", status});
    if (!search.isEmpty()) get.query.append({"search", search});
    const ApiReply reply = co_await _request(std::move(get));
    PaginatedResponse<OrderItem> orders = _page<OrderItem>(reply);
    // Only the orders of this page are reported; an empty page is dropped by report and reaches no
    // listener.
    OrderSightings::instance().report(orders.items);
    co_return orders;
}

QCoro::Task<OrderItem> ApiService::getOrder(qint64 id) {
    const ApiReply reply = co_await _request(request("GET", "/orders/" + QString::number(id)));
    const OrderItem order = OrderItem::fromJson(_unwrap(reply));
    OrderSightings::instance().report({order});
    co_return order;
}

QCoro::Task<BalanceResponse> ApiService::getBalance() {
    const ApiReply reply = co_await _request(request("GET", "/wallet/balance"));
    BalanceResponse balance = BalanceResponse::fromJson(_unwrap(reply));
    // Done before the report below, so the session store has been told the decimal places by the
    // time listeners hear of the amount.
    SessionManager::instance().setDecimalPlaces(balance.decimal_places.value_or(2));
    BalanceSightings::instance().report(balance.balance, balance.currency);
    co_return balance;
}

QCoro::Task<PaginatedResponse<TransactionItem>> ApiService::getTransactions(int page) {
    ApiRequest get = request("GET", "/wallet/transactions");
    get.query = {{"page", QString::number(page)}, {"per_page", QStringLiteral("20")}};
    const ApiReply reply = co_await _request(std::move(get));
    co_return _page<TransactionItem>(reply);
}

QCoro::Task<QList<GatewayItem>> ApiService::getGateways() {
    const ApiReply reply = co_await _request(request("GET", "/wallet/gateways"));
    co_return _list<GatewayItem>(reply, "gateways");
}

QCoro::Task<DepositInitResponse> ApiService::initiateDeposit(DepositInitRequest body) {
    const ApiReply reply =
        co_await _request(request("POST", "/wallet/deposit/initiate", body.toJson()));
    co_return DepositInitResponse::fromJson(_unwrap(reply));
}

QCoro::Task<DepositStatusResponse> ApiService::getDepositStatus(QString requestUid) {
    const ApiReply reply =
        co_await _request(request("GET", "/wallet/deposit/status/" + segment(requestUid)));
    co_return DepositStatusResponse::fromJson(_unwrap(reply));
}

QCoro::Task<> ApiService::cancelDeposit(QString requestUid) {
    const ApiReply reply =
        co_await _request(request("POST", "/wallet/deposit/cancel/" + segment(requestUid)));
    // Called for its exception alone; the object it returns is dropped. Finishing normally
    // therefore means a status below 400.
    _unwrap(reply);
}

QCoro::Task<bool> ApiService::uploadDepositProof(QByteArray bytes, QString fileName,
                                                 std::optional<QString> note, QString requestUid) {
    ApiRequest post = request("POST", "/wallet/deposit/" + segment(requestUid) + "/proof");
    QList<FormPart> parts{{QStringLiteral("file"), bytes, fileName}};
    // The note has no file name, which makes it a plain form field beside the file. An empty note
    // is not sent.
    if (note && !note->isEmpty()) parts.append({QStringLiteral("note"), note->toUtf8(), {}});
    post.form = std::move(parts);
    const ApiReply reply = co_await _request(std::move(post));
    // Raises from status 400 on, so the comparison below only tells 200 from other statuses under
    // 400, such as 202.
    _unwrap(reply);
    co_return reply.status == 200;
}

// The one way every operation reaches the server. A transport failure that carries a reply (a
// status of 500 or above) is handed on as that reply, so the operation's own status rules raise
// it; every other failure becomes an ApiException here.
QCoro::Task<ApiReply> ApiService::_request(ApiRequest apiRequest) {
    try {
        // Awaiting inside the try is what brings a transport failure to the catch below. Passing
        // _requests ties the request to this service's lifetime.
        co_return co_await _client.send(std::move(apiRequest), &_requests);
    } catch (const TransportFailure &failure) {
        // With a 503 returned here, _unwrap raises ApiException with the server's explanation,
        // while downloadDataExport raises its own "Export failed".
        if (failure.reply()) co_return *failure.reply();
        // This call never returns, so the coroutine cannot run off its end without a reply. It is
        // also static, so it needs nothing from the service, which may already be destroyed when a
        // cancellation arrives.
        _handleTransportError(failure);
    }
}

// Every path has to throw, as the [[noreturn]] in the declaration promises. None of the exceptions
// has a status, and that absence is how errorMessageFor recognises a connection failure.
void ApiService::_handleTransportError(const TransportFailure &failure) {
    switch (failure.kind()) {
    case TransportFailure::Kind::Cancelled:
        // RequestCancelled is an ApiException too, so a caller that wants to treat it apart must
        // catch it first.
        throw RequestCancelled();
    case TransportFailure::Kind::Timeout:
        throw ApiException(std::nullopt, QStringLiteral("Connection timed out"));
    case TransportFailure::Kind::Connection:
        throw ApiException(std::nullopt, QStringLiteral("Connection error"));
    // A bad response that carried a reply was already returned by _request. One without a reply is
    // described by the failure's own text, like the remaining kinds.
    case TransportFailure::Kind::BadResponse:
    case TransportFailure::Kind::Other:
        break;
    }
    throw ApiException(std::nullopt, failure.description().isEmpty()
                                         ? QStringLiteral("Unknown network error")
                                         : failure.description());
}

} // namespace orvo
