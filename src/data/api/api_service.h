#pragma once

#include "data/api/api_client.h"
#include "data/api/api_request.h"
#include "data/models/auth.h"
#include "data/models/order.h"
#include "data/models/pagination.h"
#include "data/models/service.h"
#include "data/models/user.h"
#include "data/models/wallet.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace orvo {

class TransportFailure;

// Every operation the client asks of the server. Each one fails with ApiException (an error status
// or a transport failure), MalformedReply (a reply without the members it needs) or, for
// createOrder only, DuplicateOrderException.
//
// Destroying the service aborts the requests it still has in flight; their operations then fail
// with RequestCancelled, once the destructor has returned. An owner that keeps its service as a
// member therefore never hears from a request after it is gone. The operations never touch the
// service after a reply arrives, so it may be destroyed while they wait.
class ApiService {
public:
    explicit ApiService(ApiClient &client = ApiClient::instance());
    ApiService(const ApiService &) = delete;
    ApiService &operator=(const ApiService &) = delete;

    QCoro::Task<LoginResponse> login(LoginRequest request);
    QCoro::Task<LoginResponse> verify2fa(TwoFactorVerifyRequest request);
    QCoro::Task<UserProfile> getProfile();
    QCoro::Task<SiteConfig> getConfig();
    // Key to text, every value in its text form.
    QCoro::Task<QHash<QString, QString>> getTranslations(QString code);
    // The unwrapped object itself; slug is "privacy" or "terms".
    QCoro::Task<JsonObject> getCmsLegal(QString slug);
    QCoro::Task<QByteArray> downloadDataExport();
    QCoro::Task<JsonObject> eraseAccount(QString confirmationPhrase, QString currentPassword,
                                         std::optional<QString> totpCode);

    QCoro::Task<QList<ServiceGroup>> getGroups();
    QCoro::Task<PaginatedResponse<ServiceItem>>
    getServices(std::optional<qint64> groupId = {}, int page = 1, QString search = {},
                std::optional<QString> serviceType = {});
    QCoro::Task<ServiceItem> getService(qint64 id);
    QCoro::Task<OrderItem> createOrder(CreateOrderRequest request);
    QCoro::Task<PaginatedResponse<OrderItem>> getOrders(int page = 1, int perPage = 20,
                                                        QString search = {}, QString status = {});
    QCoro::Task<OrderItem> getOrder(qint64 id);
    // Also hands the reply's decimal places (2 when absent) to the session store.
    QCoro::Task<BalanceResponse> getBalance();
    QCoro::Task<PaginatedResponse<TransactionItem>> getTransactions(int page = 1);
    QCoro::Task<QList<GatewayItem>> getGateways();
    QCoro::Task<DepositInitResponse> initiateDeposit(DepositInitRequest request);
    QCoro::Task<DepositStatusResponse> getDepositStatus(QString requestUid);
    QCoro::Task<> cancelDeposit(QString requestUid);
    // True only for status 200; any other status below 400 gives false.
    QCoro::Task<bool> uploadDepositProof(QByteArray bytes, QString fileName,
                                         std::optional<QString> note, QString requestUid);

private:
    QCoro::Task<ApiReply> _request(ApiRequest request);
    [[noreturn]] static void _handleTransportError(const TransportFailure &failure);

    ApiClient &_client;
    // Parent of nothing: its destruction is what aborts this service's requests.
    QObject _requests;
};

} // namespace orvo
