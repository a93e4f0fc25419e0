/*
 * Describes the CSV export of orders: file name, column types, translated header, and a function
 * that fetches one page and turns it into rows. job() ties these together around one shared
 * ExportSource, which holds the API access and what was learnt about money. The header, the rows
 * and the column types describe the same eleven columns, so a change to one must be made at the
 * same position in the others.
 */
#include "screens/orders/orders_export.h"

#include "data/api/api_service.h"
#include "utils/formatters.h"
#include "utils/html_text.h"

#include <QDate>

#include <memory>

namespace orvo {
namespace {

// The parameters are taken by value because the coroutine keeps its own copies across each
// co_await, where references could dangle.
QCoro::Task<ExportPage> ordersPage(std::shared_ptr<ExportSource> source, int page,
                                   std::optional<QString> status, QString search) {
    // Done with the first page only; later pages read places() from the same source, so page 1 has
    // to be fetched first.
    if (page == 1) co_await source->money.learn(source->api);
    const PaginatedResponse<OrderItem> reply = co_await source->api.getOrders(
        page, OrdersExport::kPageSize, search, status.value_or(QString()));
    const int places = source->money.places();
    co_return exportPageOf(
        reply, [places](const OrderItem &order) { return OrdersExport::row(order, places); });
}

} // namespace

QStringList OrdersExport::header(const TranslateFn &t) {
    return {t(QStringLiteral("common.reference"), QStringLiteral("Reference")),
            t(QStringLiteral("user.service"), QStringLiteral("Service")),
            t(QStringLiteral("common.type"), QStringLiteral("Type")),
            t(QStringLiteral("user.imei"), QStringLiteral("IMEI")),
            t(QStringLiteral("user.quantity"), QStringLiteral("Quantity")),
            t(QStringLiteral("common.price"), QStringLiteral("Price")),
            t(QStringLiteral("user.currency"), QStringLiteral("Currency")),
            t(QStringLiteral("common.status"), QStringLiteral("Status")),
            t(QStringLiteral("orders.created"), QStringLiteral("Created")),
            t(QStringLiteral("orders.completed"), QStringLiteral("Completed")),
            t(QStringLiteral("orders.result"), QStringLiteral("Result"))};
}

// Status and dates go out as the order holds them, without translation or formatting. A missing
// optional value becomes an empty cell, so an absent quantity stays blank here although the detail
// panel shows 1.
QStringList OrdersExport::row(const OrderItem &order, int decimalPlaces) {
    return {order.reference_id,
            order.service_name,
            order.service_type,
            order.imei.value_or(QString()),
            order.quantity ? QString::number(*order.quantity) : QString(),
            formatMoney(order.price, decimalPlaces),
            order.currency.value_or(QString()),
            order.status,
            order.created_at.value_or(QString()),
            order.completed_at.value_or(QString()),
            flattenHtmlKeepingLines(order.code.value_or(QString()))};
}

CsvExportJob OrdersExport::job(std::optional<QString> status, QString search,
                               const TranslateFn &t) {
    using C = CsvColumn;
    // The page function captures this pointer, so the source lives as long as the job or a running
    // fetch still holds it.
    auto source = std::make_shared<ExportSource>();
    return {
        QStringLiteral("orders-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)),
        {C::Text, C::Text, C::Text, C::Text, C::Number, C::Number, C::Text, C::Text, C::Text,
         C::Text, C::Text},
        header(t),
        [source, status, search](int page) { return ordersPage(source, page, status, search); }};
}

} // namespace orvo
