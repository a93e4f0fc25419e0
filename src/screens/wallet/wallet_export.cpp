#include "screens/wallet/wallet_export.h"

#include "data/api/api_service.h"
#include "utils/formatters.h"

#include <QDate>

#include <memory>

namespace orvo {
namespace {

// Takes the service by value so it lives until its request has answered, whoever held it.
QCoro::Task<ExportPage> transactionsPage(std::shared_ptr<ApiService> api, int page,
                                         int decimalPlaces) {
    const PaginatedResponse<TransactionItem> reply = co_await api->getTransactions(page);
    co_return exportPageOf(reply, [decimalPlaces](const TransactionItem &item) {
        return WalletExport::row(item, decimalPlaces);
    });
}

} // namespace

QStringList WalletExport::header(const TranslateFn &t) {
    return {t(QStringLiteral("common.type"), QStringLiteral("Type")),
            t(QStringLiteral("common.description"), QStringLiteral("Description")),
            t(QStringLiteral("common.date"), QStringLiteral("Date")),
            t(QStringLiteral("common.amount"), QStringLiteral("Amount")),
            t(QStringLiteral("user.balance"), QStringLiteral("Balance"))};
}

QStringList WalletExport::row(const TransactionItem &item, int decimalPlaces) {
    return {item.transaction_type, item.description.value_or(QString()),
            item.created_at.value_or(QString()), formatSignedAmount(item.amount, decimalPlaces),
            formatMoney(item.balance_after, decimalPlaces)};
}

CsvExportJob WalletExport::job(int decimalPlaces, const TranslateFn &t) {
    using C = CsvColumn;
    auto api = std::make_shared<ApiService>();
    return {QStringLiteral("transactions-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)),
            {C::Text, C::Text, C::Text, C::Number, C::Number},
            header(t),
            [api, decimalPlaces](int page) { return transactionsPage(api, page, decimalPlaces); }};
}

} // namespace orvo
