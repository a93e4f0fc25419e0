/*
 * Describes the movements export as a job: file name, column kinds, header and a function that
 * fetches one page at a time. Each page's items become text rows with the decimal places held in a
 * source that all pages of the job share. Header, row and column kinds must keep the same order of
 * five columns.
 */
#include "screens/wallet/wallet_export.h"

#include "data/api/api_service.h"
#include "utils/formatters.h"

#include <QDate>

#include <memory>

namespace orvo {
namespace {

QCoro::Task<ExportPage> transactionsPage(std::shared_ptr<ExportSource> source, int page) {
    // Only page 1 learns the money format; later pages reuse it, so page 1 has to be fetched
    // first.
    if (page == 1) co_await source->money.learn(source->api);
    const PaginatedResponse<TransactionItem> reply = co_await source->api.getTransactions(page);
    const int places = source->money.places();
    co_return exportPageOf(
        reply, [places](const TransactionItem &item) { return WalletExport::row(item, places); });
}

} // namespace

QStringList WalletExport::header(const TranslateFn &t) {
    return {t(QStringLiteral("common.type"), QStringLiteral("Type")),
            t(QStringLiteral("common.description"), QStringLiteral("Description")),
            t(QStringLiteral("common.date"), QStringLiteral("Date")),
            t(QStringLiteral("common.amount"), QStringLiteral("Amount")),
            t(QStringLiteral("user.balance"), QStringLiteral("Balance"))};
}

// A missing description or date gives an empty cell, so the columns after it do not shift.
QStringList WalletExport::row(const TransactionItem &item, int decimalPlaces) {
    return {item.transaction_type, item.description.value_or(QString()),
            item.created_at.value_or(QString()), formatSignedAmount(item.amount, decimalPlaces),
            formatMoney(item.balance_after, decimalPlaces)};
}

CsvExportJob WalletExport::job(const TranslateFn &t) {
    using C = CsvColumn;
    // Each job gets its own source, kept alive by the page function and by the coroutine's own
    // copy of the pointer.
    auto source = std::make_shared<ExportSource>();
    return {QStringLiteral("transactions-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)),
            {C::Text, C::Text, C::Text, C::Number, C::Number},
            header(t),
            [source](int page) { return transactionsPage(source, page); }};
}

} // namespace orvo
